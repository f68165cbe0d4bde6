/*
 * Converts task fields between the text the tool reads and writes and the values the task store
 * holds. Dates print as "YYYY-MM-DD" or "-", and "-", "none" and an empty value read back as no
 * date, so a listed value can be given again. Apply takes a field name and its text, checks the
 * value and writes it through the matching ITask setter, printing a message on stderr when it
 * refuses. StringOf and PutString handle the BSTR ownership for string properties.
 */
#include "tools/handheld/TaskFields.h"

#include "tools/handheld/TaskFile.h"

#include "core/DateTime.h"
#include "core/WideText.h"

#include <cstdio>
#include <cstring>

namespace taskfields {

std::string DateText(DATE date, bool withTime)
{
    SYSTEMTIME time{};
    // The missing-date value and an unconvertible date both print "-", which ParseDate reads back
    // as no date.
    if (date == kMissingDate || !VariantTimeToSystemTime(date, &time))
        return "-";
    char text[32];
    if (withTime)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                      time.wMinute);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.wYear, time.wMonth, time.wDay);
    return text;
}

bool IsNoDate(const std::string& text)
{
    return text.empty() || text == "none" || text == "-";
}

bool ParseDate(const std::string& text, DATE& date)
{
    if (IsNoDate(text)) {
        date = kMissingDate;
        return true;
    }
    SYSTEMTIME time{};
    // Both the ISO parse and the conversion to DATE must succeed.
    return platform::ParseIsoDateTime(text.c_str(), &time) && SystemTimeToVariantTime(&time, &date);
}

bool ParseImportance(const std::string& text, LONG& importance)
{
    const char* names[] = {"low", "normal", "high"};
    // The index is stored as the importance, so "high" gives 2.
    for (LONG i = 0; i < 3; ++i) {
        if (text == names[i]) {
            importance = i;
            return true;
        }
    }
    return false;
}

const char* ImportanceText(LONG importance)
{
    // Any value other than low or high prints as normal.
    return importance == olImportanceLow ? "low" : importance == olImportanceHigh ? "high" : "normal";
}

bool ParseBool(const std::string& text, bool& value)
{
    // Matching is exact and case-sensitive: "Yes" and "TRUE" are refused.
    for (const char* yes : {"1", "yes", "true", "on"}) {
        if (text == yes) {
            value = true;
            return true;
        }
    }
    for (const char* no : {"0", "no", "false", "off"}) {
        if (text == no) {
            value = false;
            return true;
        }
    }
    return false;
}

std::string StringOf(ITask* task, HRESULT (ITask::*get)(BSTR*))
{
    BSTR text = nullptr;
    // A failed getter gives an empty string, which cannot be told from an empty field.
    if (FAILED((task->*get)(&text)))
        return std::string();
    std::string result = platform::Utf16ToUtf8(text);
    SysFreeString(text);
    return result;
}

bool PutString(ITask* task, HRESULT (ITask::*put)(BSTR), const std::string& text)
{
    std::u16string wide = platform::Utf8ToUtf16(text);
    // The explicit length keeps the whole converted string in the BSTR, embedded nulls included.
    BSTR value = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    HRESULT result = (task->*put)(value);
    SysFreeString(value);
    return SUCCEEDED(result);
}

bool Apply(ITask* task, const std::string& field, const std::string& value)
{
    DATE date = 0;
    LONG number = 0;
    bool flag = false;
    if (field == "subject")
        return PutString(task, &ITask::put_Subject, value);
    if (field == "categories")
        return PutString(task, &ITask::put_Categories, value);
    if (field == "notes")
        return PutString(task, &ITask::put_Body, taskfile::DeviceLineBreaks(value));
    if (field == "start" || field == "due") {
        if (!ParseDate(value, date)) {
            std::fprintf(stderr, "handheld: %s takes a date YYYY-MM-DD or none, not '%s'\n", field.c_str(), value.c_str());
            return false;
        }
        // The store keeps "no date" as 4501-01-01; a date from then on would read back as
        // none, or as a date the list cannot tell from it. "none" says no date.
        if (date >= kMissingDate && !IsNoDate(value)) {
            std::fprintf(stderr, "handheld: %s takes a date before 4501-01-01, not '%s'\n", field.c_str(), value.c_str());
            return false;
        }
        return SUCCEEDED(field == "start" ? task->put_StartDate(date) : task->put_DueDate(date));
    }
    if (field == "importance") {
        if (!ParseImportance(value, number)) {
            std::fprintf(stderr, "handheld: importance is low, normal or high, not '%s'\n", value.c_str());
            return false;
        }
        return SUCCEEDED(task->put_Importance(number));
    }
    if (field == "complete" || field == "private") {
        if (!ParseBool(value, flag)) {
            std::fprintf(stderr, "handheld: %s is yes or no, not '%s'\n", field.c_str(), value.c_str());
            return false;
        }
        if (field == "complete")
            return SUCCEEDED(task->put_Complete(flag ? VARIANT_TRUE : VARIANT_FALSE));
        // "private yes" maps to olPrivate and "no" to olNormal.
        return SUCCEEDED(task->put_Sensitivity(flag ? olPrivate : olNormal));
    }
    std::fprintf(stderr,
                 "handheld: unknown field '%s' (subject, start, due, importance, complete, private, categories, notes)\n",
                 field.c_str());
    return false;
}

// Flattens text for a one-line listing: tabs become spaces, carriage returns are dropped and line
// feeds become a backslash and n, so "a\r\nb\tc" becomes a, backslash-n, "b c".
std::string OneLine(const std::string& text)
{
    std::string line;
    for (char ch : text) {
        if (ch == '\t')
            line += ' ';
        else if (ch == '\r')
            continue;
        else if (ch == '\n')
            line += "\\n";
        else
            line += ch;
    }
    return line;
}

}  // namespace taskfields
