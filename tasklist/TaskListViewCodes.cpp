// Views: what each view code changes of the three saved filter parts (completion, category,
// date) and of the view's title, and how the parts become one store restriction.
#include "tasklist/TaskListView.h"

#include "core/Format.h"
#include "core/Locale.h"
#include "editor/CategoryFilterDialog.h"
#include "frame/FrameSettings.h"
#include "loader/Resources.h"
#include "resources/vkres/ResourceIds.h"
#include "tasklist/RestrictionText.h"

#include <vector>

namespace {

constexpr int kDateChars = 50;

void FormatDate(const SYSTEMTIME* date, WCHAR* buffer, int size)
{
    buffer[0] = 0;
    if (!GetDateFormatW(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, date, nullptr, buffer, size))
        buffer[0] = 0;
}

// "[Property]op"value"", the value quoted.
WString Comparison(const WCHAR* property, const WCHAR* date)
{
    RestrictionText text;
    text.Append(property);
    text.AppendQuoted(date);
    return WString(text.Text());
}

// One chosen category as a piece of the category part: the task must carry it.
void AppendCategoryPiece(RestrictionText& part, const WCHAR* name)
{
    RestrictionText piece;
    piece.Append(u"[Categories]=");
    piece.AppendQuoted(name);
    if (!part.IsEmpty())
        part.Append(u" AND ");
    part.Append(piece.Text());
}

}  // namespace

void TaskListView::SetTitleWithDate(UINT stringId, const WCHAR* date)
{
    LoadStringW(resourceLibrary, stringId, textBuffer, 4096);
    if (!date) {
        settings.restrictStatus = textBuffer;
        return;
    }
    WCHAR title[kTitleChars + 1];
    wnsprintfW(title, kTitleChars + 1, textBuffer, date);
    settings.restrictStatus = title;
}

void TaskListView::ApplyViewCode(int viewCode)
{
    WCHAR date[kDateChars];
    switch (viewCode) {
    case kViewAll:
        settings.restrictComplete = u"";
        settings.restrictCategories = u"";
        settings.restrictDate = u"";
        SetTitleWithDate(IDS_VIEW_ALL, nullptr);
        break;
    case kViewAnyCompletion:
        settings.restrictComplete = u"";
        break;
    case kViewOpen:
        settings.restrictComplete = u"[Complete]=0";
        break;
    case kViewCompleted:
        settings.restrictComplete = u"[Complete]=1";
        break;
    case kViewNameFocus:
        SetTitleWithDate(IDS_VIEW_FOCUS, nullptr);
        break;
    case kViewNameDueBy:
        SetTitleWithDate(IDS_VIEW_DUE_BY_FMT, nullptr);
        break;
    case kViewUndated: {
        // Tasks without dates carry the store's far date, later than this one.
        SYSTEMTIME far{};
        far.wYear = 2029;
        far.wMonth = 12;
        far.wDay = 31;
        far.wDayOfWeek = 1;
        FormatDate(&far, date, 30);
        RestrictionText text;
        text.Append(u"[StartDate]>");
        text.AppendQuoted(date);
        text.Append(u" AND [DueDate]>");
        text.AppendQuoted(date);
        settings.restrictDate = text.Text();
        SetTitleWithDate(IDS_VIEW_UNDATED, nullptr);
        break;
    }
    case kViewDueByToday:
        FormatDate(nullptr, date, kDateChars);
        settings.restrictDate = Comparison(u"[DueDate]<=", date);
        SetTitleWithDate(IDS_VIEW_DUE_BY_FMT, date);
        break;
    case kViewDueWithinWeek: {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        TaskDate week;
        week.Set(now);
        week.AddDays(7);
        FormatDate(&week.Time(), date, kDateChars);
        settings.restrictDate = Comparison(u"[DueDate]<=", date);
        SetTitleWithDate(IDS_VIEW_DUE_WITHIN_WEEK, nullptr);
        break;
    }
    case kViewNameFiltered:
        SetTitleWithDate(IDS_VIEW_FILTERED, nullptr);
        break;
    case kViewDueToday:
        FormatDate(nullptr, date, kDateChars);
        settings.restrictDate = Comparison(u"[DueDate]=", date);
        SetTitleWithDate(IDS_VIEW_DUE_ON_FMT, date);
        break;
    case kViewNameReview:
        SetTitleWithDate(IDS_VIEW_REVIEW, nullptr);
        break;
    case kViewNameLater:
        SetTitleWithDate(IDS_VIEW_LATER, nullptr);
        break;
    case kViewOneCategory:
    case kViewSeveralCategories:
        ChooseCategories(viewCode == kViewOneCategory);
        break;
    default:
        break;  // 0, 14, 15 and unknown codes change nothing
    }
    RestrictionText combined;
    const WString* parts[] = {&settings.restrictComplete, &settings.restrictCategories, &settings.restrictDate};
    for (const WString* part : parts) {
        if (part->IsEmpty())
            continue;
        if (!combined.IsEmpty())
            combined.Append(u" AND ");
        combined.Append(part->Text());
    }
    restriction = combined.Text();
    viewTitle = settings.restrictStatus;
}

// The selection is category names joined by ", ". Each name becomes a comparison with the
// task's categories, and a task must carry all of them. Only a comma followed by a space
// separates names, so a name holding a bare comma stays whole.
WString TaskListView::CategoryRestriction(const WCHAR* selection) const
{
    RestrictionText result;
    if (!selection || !*selection)
        return WString();
    const WCHAR* start = selection;
    for (;;) {
        const WCHAR* end = start;
        while (*end && !(end[0] == u',' && end[1] == u' '))
            ++end;
        WCHAR name[RestrictionText::kMaxChars + 1];
        int length = 0;
        for (const WCHAR* ch = start; ch < end && length < RestrictionText::kMaxChars; ++ch)
            name[length++] = *ch;
        name[length] = 0;
        AppendCategoryPiece(result, name);
        if (!*end)
            break;
        start = end + 2;
    }
    return WString(result.Text());
}

// The category filter's choice becomes the category part, each name whole (a name may
// itself hold ", "), and the title; a cancelled filter, or one left with nothing chosen,
// removes both.
void TaskListView::ChooseCategories(int singleChoice)
{
    WString chosen;
    std::vector<WString> names;
    {
        CategoryFilterDialog filter(instance, resourceLibrary, listWindow, title.Text());
        if (filter.Run(chosen, settings.useSingleTap, useKctrl, frameSettings.frameFont, settings, singleChoice))
            names = filter.ChosenNames();
    }
    RestrictionText part;
    for (const WString& name : names)
        AppendCategoryPiece(part, name.Text());
    settings.restrictCategories = part.Text();
    if (chosen.IsEmpty())
        settings.restrictStatus = u"";
    else
        SetTitleWithDate(IDS_VIEW_CATEGORY_FMT, chosen.Text());
}
