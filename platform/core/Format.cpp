/*
 * Implements the wsprintfW family. wvnsprintfW walks the format once, copying plain characters and
 * parsing each % directive into flags, width and precision, then hands the converted text to
 * PutField, which pads it into an Output. Output writes into the caller's buffer, drops anything
 * past size-1 code units and records that it did, so Finish can terminate the text and report -1.
 * The other three calls wrap wvnsprintfW; the ones without a size pass kWsprintfLimit.
 */
#include "core/Format.h"

#include "core/WideText.h"

#include <string>

namespace {

// Collects the output, remembering whether it had to be cut.
class Output {
public:
    // One unit is kept back for the terminator, and a size of 0 or less leaves no room, so Finish
    // writes nothing. Example: size 4 and the text "hello" store "hel" and a 0, and return -1.
    Output(LPWSTR buffer, int size) : buffer_(buffer), capacity_(size > 0 ? size - 1 : 0) {}

    void Put(WCHAR ch)
    {
        if (length_ < capacity_)
            buffer_[length_++] = ch;
        else
            cut_ = true;
    }
    void Pad(WCHAR ch, int count)
    {
        for (int i = 0; i < count; ++i)
            Put(ch);
    }
    int Finish(int size)
    {
        if (size > 0)
            buffer_[length_] = 0;
        return cut_ ? -1 : length_;
    }

private:
    LPWSTR buffer_;
    int capacity_;
    int length_ = 0;
    bool cut_ = false;
};

struct FieldFormat {
    bool leftAlign = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
};

void PutField(Output& out, const FieldFormat& field, std::u16string_view text, bool numeric)
{
    // Zero padding applies only to numbers and goes after a leading minus: "%05d" of -42 gives
    // padding 2 and writes "-0042". The '-' flag wins over '0' and pads with spaces on the right,
    // so "%-5d" of 42 gives "42" and three spaces.
    int padding = field.width - static_cast<int>(text.size());
    if (padding > 0 && !field.leftAlign) {
        bool zero = field.zeroPad && numeric;
        size_t start = 0;
        if (zero && !text.empty() && text[0] == u'-') {
            out.Put(u'-');
            start = 1;
        }
        out.Pad(zero ? u'0' : u' ', padding);
        for (size_t i = start; i < text.size(); ++i)
            out.Put(text[i]);
        return;
    }
    for (char16_t ch : text)
        out.Put(ch);
    if (padding > 0)
        out.Pad(u' ', padding);
}

std::u16string Digits(unsigned long long value, unsigned base, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string text;
    // The do-while writes "0" for a value of 0.
    do {
        text.insert(text.begin(), static_cast<char16_t>(digits[value % base]));
        value /= base;
    } while (value);
    return text;
}

}  // namespace

int wvnsprintfW(LPWSTR buffer, int size, LPCWSTR format, va_list args)
{
    Output out(buffer, size);
    for (const WCHAR* p = format; *p; ++p) {
        if (*p != u'%') {
            out.Put(*p);
            continue;
        }
        const WCHAR* start = p++;
        FieldFormat field;
        for (;; ++p) {
            if (*p == u'-')
                field.leftAlign = true;
            else if (*p == u'0')
                field.zeroPad = true;
            else
                break;
        }
        while (*p >= u'0' && *p <= u'9')
            field.width = field.width * 10 + (*p++ - u'0');
        if (*p == u'.') {
            field.precision = 0;
            for (++p; *p >= u'0' && *p <= u'9'; ++p)
                field.precision = field.precision * 10 + (*p - u'0');
        }
        // Size prefixes are skipped, so %ld and %hd both read an int.
        while (*p == u'l' || *p == u'h')
            ++p;
        switch (*p) {
        case u'%':
            out.Put(u'%');
            break;
        case u'c':
            // A WCHAR passed through the variadic call is promoted to int, so it is read back as
            // int.
            PutField(out, field, std::u16string(1, static_cast<char16_t>(va_arg(args, int))), false);
            break;
        case u's': {
            const WCHAR* text = va_arg(args, const WCHAR*);
            std::u16string_view view = text ? std::u16string_view(text) : std::u16string_view(u"(null)");
            if (field.precision >= 0 && view.size() > static_cast<size_t>(field.precision))
                view = view.substr(0, field.precision);
            PutField(out, field, view, false);
            break;
        }
        case u'S': {
            const char* text = va_arg(args, const char*);
            std::u16string wide = platform::Utf8ToUtf16(text ? text : "(null)");
            PutField(out, field, wide, false);
            break;
        }
        case u'd':
        case u'i': {
            int value = va_arg(args, int);
            // Widening before negating keeps INT_MIN representable: -2147483648 becomes the
            // unsigned 2147483648 and prints its ten digits after the minus.
            long long wide = value;
            std::u16string text = Digits(wide < 0 ? -static_cast<unsigned long long>(wide) : wide, 10, false);
            if (value < 0)
                text.insert(text.begin(), u'-');
            PutField(out, field, text, true);
            break;
        }
        case u'u':
            PutField(out, field, Digits(va_arg(args, unsigned), 10, false), true);
            break;
        case u'x':
        case u'X':
            PutField(out, field, Digits(va_arg(args, unsigned), 16, *p == u'X'), true);
            break;
        default:
            // Not a conversion we know: copy it unchanged, including a lone trailing '%'.
            for (const WCHAR* q = start; q <= p && *q; ++q)
                out.Put(*q);
            if (!*p)
                --p;
            break;
        }
    }
    return out.Finish(size);
}

int wnsprintfW(LPWSTR buffer, int size, LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int result = wvnsprintfW(buffer, size, format, args);
    va_end(args);
    return result;
}

int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args)
{
    int result = wvnsprintfW(buffer, kWsprintfLimit, format, args);
    // When the text was cut, the buffer holds its first kWsprintfLimit-1 code units, and that
    // length is returned instead of -1.
    return result < 0 ? static_cast<int>(wcslen(buffer)) : result;
}

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int result = wvsprintfW(buffer, format, args);
    va_end(args);
    return result;
}
