/*
 * Decodes each WM_NOTIFY that reaches the test parent into a flat Note while the notification's
 * record is still alive, keeps owner-draw requests, answers chosen codes, and compares or prints
 * what was logged; the free functions turn taps, drags and keys into display input. CreateParent
 * routes the recorder's replies into Reply, Reply passes notifications through Record and then the
 * onNotify callback, and Matches and Describe read the notes vector that Record fills. The filter,
 * answers, callbacks and row height stay in force until Reset clears them along with the notes and
 * drawn rows. Each input helper runs the queue before it returns, so the reactions are already
 * logged.
 */
#include "NotifyLog.h"

#include "commctrl/CommCtrl.h"
#include "commctrl/TabControl.h"
#include "core/WideText.h"

#include <cstdio>

namespace commctrltest {

namespace {

using platform::InputEvent;

// The sender is told apart by its window class name, compared without case, from a 64-character
// buffer; any other class gives '?'.
char SenderOf(HWND hwnd)
{
    WCHAR name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (platform::EqualsIgnoreCase(name, WC_LISTVIEWW))
        return 'L';
    if (platform::EqualsIgnoreCase(name, WC_HEADERW))
        return 'H';
    if (platform::EqualsIgnoreCase(name, WC_TABCONTROLW))
        return 'T';
    return '?';
}

// Notification codes are negative numbers held in a UINT, so the header range runs downward:
// HDN_FIRST is its largest value and HDN_LAST its smallest, hence the reversed comparison.
bool IsHeaderCode(UINT code)
{
    return code <= HDN_FIRST && code >= HDN_LAST;
}

// Reads the record as NMLISTVIEW, so the caller must pass only codes whose record has that layout,
// since the fields past NMHDR are read without any check.
void DecodeListView(Note& note, const NMHDR& header)
{
    const auto& told = reinterpret_cast<const NMLISTVIEW&>(header);
    note.item = told.iItem;
    note.subItem = told.iSubItem;
    note.newState = told.uNewState;
    note.oldState = told.uOldState;
    note.changed = told.uChanged;
    note.param = told.lParam;
    note.x = told.ptAction.x;
    note.y = told.ptAction.y;
}

// Width and order are copied only when pitem is present and its mask marks the field valid;
// otherwise they stay kAny, and an expected value other than kAny then fails to match.
void DecodeHeader(Note& note, const NMHDR& header)
{
    const auto& told = reinterpret_cast<const NMHEADERW&>(header);
    note.item = told.iItem;
    if (told.pitem && (told.pitem->mask & HDI_WIDTH))
        note.width = told.pitem->cxy;
    if (told.pitem && (told.pitem->mask & HDI_ORDER))
        note.order = told.pitem->iOrder;
}

// kAny on the expected side is a wildcard: Same(kAny, 7) is true, Same(3, 7) is false, and Same(3,
// kAny) is false when the field was never decoded.
bool Same(long long expected, long long got)
{
    return expected == kAny || expected == got;
}

// key stays 0 for stylus events.
void Inject(InputEvent::Type type, int x, int y, UINT key = 0)
{
    InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.key = key;
    platform::Display::Instance().Inject(event);
}

}  // namespace

// Reply acts only on messages whose window equals parent, which is assigned when Create returns;
// messages for any other window get 0 with handled left as it came.
HWND NotifyLog::CreateParent()
{
    InitCommonControls();
    auto& recorder = usertest::MessageRecorder::Instance();
    recorder.Only({WM_CONTEXTMENU});
    recorder.reply = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) -> LRESULT {
        if (hwnd != parent)
            return 0;
        return Reply(message, wParam, lParam, handled);
    };
    parent = recorder.Create(0, WS_VISIBLE, HWND(), RECT{0, 0, 240, 320});
    return parent;
}

void NotifyLog::Reset()
{
    usertest::MessageRecorder::Instance().Reset();
    parent = HWND();
    list = HWND();
    onNotify = nullptr;
    onDrawItem = nullptr;
    only_.clear();
    answers_.clear();
    measuredHeight = 0;
    Clear();
}

// Returning 0 with handled untouched leaves the message unclaimed. For WM_NOTIFY the note is
// stored before onNotify runs, so anything the callback causes is logged after it.
LRESULT NotifyLog::Reply(UINT message, WPARAM, LPARAM lParam, bool* handled)
{
    if (message == WM_NOTIFY && lParam) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        Record(header);
        if (onNotify)
            onNotify(header);
        // The lookup is by code alone, whatever the sender: after Answer(LVN_ITEMCHANGING, TRUE),
        // every LVN_ITEMCHANGING is claimed and gets TRUE.
        auto answer = answers_.find(header.code);
        if (answer != answers_.end()) {
            *handled = true;
            return answer->second;
        }
        return 0;
    }
    // Every owner-draw request is claimed with TRUE, whether or not onDrawItem is set, and is
    // logged before the callback paints.
    if (message == WM_DRAWITEM && lParam) {
        const auto& draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        drawn.push_back(Drawn{draw.itemID, draw.itemState, draw.rcItem, draw.itemData});
        if (onDrawItem)
            onDrawItem(draw);
        *handled = true;
        return TRUE;
    }
    // With measuredHeight at 0 the message is not claimed, so the control keeps its own row
    // height.
    if (message == WM_MEASUREITEM && lParam && measuredHeight) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = measuredHeight;
        *handled = true;
        return TRUE;
    }
    return 0;
}

// Filtered-out codes are dropped before any decoding. Branch order matters: a tab sender is
// handled first whatever the code, header codes next whatever the sender, and list-view codes
// last.
void NotifyLog::Record(const NMHDR& header)
{
    if (!only_.empty() && std::find(only_.begin(), only_.end(), header.code) == only_.end())
        return;
    Note note;
    note.code = header.code;
    note.from = SenderOf(header.hwndFrom);
    if (note.from == 'T') {
        // The selection is read while the tab is still sending, so for TCN_SELCHANGING it is the
        // old tab and for TCN_SELCHANGE the new one.
        note.item = TabCtrl_GetCurSel(header.hwndFrom);
        if (header.code == TCN_KEYDOWN)
            note.key = reinterpret_cast<const NMTCKEYDOWN&>(header).wVKey;
    } else if (IsHeaderCode(header.code)) {
        DecodeHeader(note, header);
    } else if (header.code == LVN_KEYDOWN) {
        note.key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
    } else if (note.from == 'L' && header.code != NM_SETFOCUS && header.code != NM_KILLFOCUS &&
               header.code != NM_RETURN && header.code != LVN_GETDISPINFOW) {
        // NM_SETFOCUS, NM_KILLFOCUS and NM_RETURN carry a bare NMHDR and LVN_GETDISPINFOW an
        // NMLVDISPINFOW, so those are kept out of this branch and record only code and sender.
        DecodeListView(note, header);
        // These four codes carry NMITEMACTIVATE, which extends NMLISTVIEW with the key flags.
        if (header.code == NM_CLICK || header.code == NM_DBLCLK || header.code == NM_RCLICK ||
            header.code == LVN_ITEMACTIVATE)
            note.keys = reinterpret_cast<const NMITEMACTIVATE&>(header).uKeyFlags;
    }
    notes.push_back(note);
}

// Notes must match one for one, in order and in count; code and sender are compared exactly and
// the twelve other fields through Same.
bool NotifyLog::Matches(const std::vector<Note>& expected) const
{
    if (expected.size() != notes.size())
        return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Note& want = expected[i];
        const Note& got = notes[i];
        if (want.code != got.code || want.from != got.from)
            return false;
        const long long wanted[] = {want.item, want.subItem, want.newState, want.oldState, want.changed, want.param,
                                    want.x, want.y, want.width, want.order, want.key, want.keys};
        const long long seen[] = {got.item, got.subItem, got.newState, got.oldState, got.changed, got.param,
                                  got.x, got.y, got.width, got.order, got.key, got.keys};
        for (size_t field = 0; field < std::size(wanted); ++field)
            if (!Same(wanted[field], seen[field]))
                return false;
    }
    return true;
}

std::string NotifyLog::Describe() const
{
    return Describe(notes);
}

// Fields at kAny are left out, so an expected table prints only what it checks; a note with only
// item 2 and newState 3 set prints as "  L LVN_ITEMCHANGED item=2 new=3".
std::string NotifyLog::Describe(const std::vector<Note>& notes)
{
    std::string text;
    auto field = [](const char* name, long long value) {
        if (value == kAny)
            return std::string();
        return std::string(" ") + name + "=" + std::to_string(value);
    };
    for (const Note& note : notes) {
        text += std::string("  ") + note.from + " " + CodeName(note.code) + field("item", note.item) +
                field("sub", note.subItem) + field("new", note.newState) + field("old", note.oldState) +
                field("changed", note.changed) + field("param", note.param) + field("x", note.x) +
                field("y", note.y) + field("width", note.width) + field("order", note.order) +
                field("key", note.key) + field("keys", note.keys) + "\n";
    }
    return text;
}

// The names serve only the printout; a code missing from the table prints as "?".
const char* CodeName(UINT code)
{
    static const std::map<UINT, const char*> names = {
        {NM_CLICK, "NM_CLICK"}, {NM_DBLCLK, "NM_DBLCLK"}, {NM_RCLICK, "NM_RCLICK"}, {NM_RETURN, "NM_RETURN"},
        {NM_SETFOCUS, "NM_SETFOCUS"}, {NM_KILLFOCUS, "NM_KILLFOCUS"},
        {LVN_ITEMCHANGING, "LVN_ITEMCHANGING"}, {LVN_ITEMCHANGED, "LVN_ITEMCHANGED"},
        {LVN_INSERTITEM, "LVN_INSERTITEM"}, {LVN_DELETEITEM, "LVN_DELETEITEM"},
        {LVN_DELETEALLITEMS, "LVN_DELETEALLITEMS"}, {LVN_COLUMNCLICK, "LVN_COLUMNCLICK"},
        {LVN_BEGINDRAG, "LVN_BEGINDRAG"}, {LVN_ITEMACTIVATE, "LVN_ITEMACTIVATE"}, {LVN_KEYDOWN, "LVN_KEYDOWN"},
        {LVN_GETDISPINFOW, "LVN_GETDISPINFOW"}, {HDN_BEGINDRAG, "HDN_BEGINDRAG"}, {HDN_ENDDRAG, "HDN_ENDDRAG"},
        {HDN_ITEMCHANGINGW, "HDN_ITEMCHANGINGW"}, {HDN_ITEMCHANGEDW, "HDN_ITEMCHANGEDW"},
        {HDN_ITEMCLICKW, "HDN_ITEMCLICKW"}, {HDN_ITEMDBLCLICKW, "HDN_ITEMDBLCLICKW"},
        {HDN_DIVIDERDBLCLICKW, "HDN_DIVIDERDBLCLICKW"}, {HDN_BEGINTRACKW, "HDN_BEGINTRACKW"},
        {HDN_ENDTRACKW, "HDN_ENDTRACKW"}, {HDN_TRACKW, "HDN_TRACKW"},
        {TCN_KEYDOWN, "TCN_KEYDOWN"}, {TCN_SELCHANGING, "TCN_SELCHANGING"}, {TCN_SELCHANGE, "TCN_SELCHANGE"},
    };
    auto found = names.find(code);
    return found == names.end() ? "?" : found->second;
}

// Down and up at the same point, then the queue runs, so the control has already reacted when the
// test looks.
void Tap(int x, int y)
{
    Inject(InputEvent::Type::StylusDown, x, y);
    Inject(InputEvent::Type::StylusUp, x, y);
    usertest::Pump();
}

// The DoubleTap event follows a complete first tap and is then closed by its own up.
void DoubleTap(int x, int y)
{
    Inject(InputEvent::Type::StylusDown, x, y);
    Inject(InputEvent::Type::StylusUp, x, y);
    Inject(InputEvent::Type::DoubleTap, x, y);
    Inject(InputEvent::Type::StylusUp, x, y);
    usertest::Pump();
}

void Hold(int x, int y)
{
    Inject(InputEvent::Type::StylusDown, x, y);
    Inject(InputEvent::Type::Hold, x, y);
    Inject(InputEvent::Type::StylusUp, x, y);
    usertest::Pump();
}

// The moves are spaced evenly with integer division: from (10,0) to (30,0) in 4 steps gives x 15,
// 20, 25 and 30, so the last step lands exactly on to. The queue runs after the down and after
// each move, so the control handles each position on its own.
void Drag(POINT from, POINT to, int steps)
{
    Inject(InputEvent::Type::StylusDown, from.x, from.y);
    usertest::Pump();
    for (int step = 1; step <= steps; ++step) {
        Inject(InputEvent::Type::StylusMove, from.x + (to.x - from.x) * step / steps,
               from.y + (to.y - from.y) * step / steps);
        usertest::Pump();
    }
    Inject(InputEvent::Type::StylusUp, to.x, to.y);
    usertest::Pump();
}

// Key events carry no position.
void PressKey(UINT key)
{
    Inject(InputEvent::Type::KeyDown, 0, 0, key);
    Inject(InputEvent::Type::KeyUp, 0, 0, key);
    usertest::Pump();
}

DWORD ScreenPixel(int x, int y)
{
    return platform::Display::Instance().Screen().Pixel(x, y);
}

// Pixels are stored row by row: at width 3, pixel (1, 2) goes to index 2*3+1 = 7.
HBITMAP MakeBitmap(int width, int height, const std::function<DWORD(int, int)>& pixel)
{
    std::vector<DWORD> pixels(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * width + x)] = pixel(x, y);
    return platform::CreateBitmapFromPixels(width, height, pixels.data());
}

}  // namespace commctrltest
