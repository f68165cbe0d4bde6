/*
 * Compares two records property by property and resets a record for reuse. TaskStore uses Differs
 * to decide whether a change made in the store's editor gets an undo entry. NewRecord calls Reset
 * on a recycled record.
 */
#include "store/TaskRecord.h"

bool TaskRecord::Differs(const TaskRecord& a, const TaskRecord& b)
{
    if (a.Subject != b.Subject || a.Categories != b.Categories || a.ReminderSoundFile != b.ReminderSoundFile ||
        a.Body != b.Body)
        return true;
    // CompareTime is nonzero for either order, so any difference down to the tick, such as the
    // hour alone, counts as a change.
    if (TaskDate::CompareTime(a.StartDate, b.StartDate) || TaskDate::CompareTime(a.DueDate, b.DueDate) ||
        TaskDate::CompareTime(a.DateCompleted, b.DateCompleted) ||
        TaskDate::CompareTime(a.ReminderTime, b.ReminderTime))
        return true;
    if (a.Importance != b.Importance || a.Complete != b.Complete || a.IsRecurring != b.IsRecurring ||
        a.Sensitivity != b.Sensitivity || a.TeamTask != b.TeamTask || a.ReminderSet != b.ReminderSet ||
        a.ReminderOptions != b.ReminderOptions)
        return true;
    // Ink is compared byte by byte, and two empty blobs count as the same.
    return !a.BodyInk.SameBytes(b.BodyInk);
}

namespace {

void Empty(WString& text)
{
    if (!text.IsEmpty())
        text = u"";
}

}  // namespace

// Texts already empty keep their buffers, so a reused record costs no allocation for them.
void TaskRecord::Reset()
{
    ItemIndex = 0;
    Oid = 0;
    Empty(Subject);
    Empty(Categories);
    StartDate.SetUnset();
    DueDate.SetUnset();
    DateCompleted.SetUnset();
    Importance = kImportanceNormal;
    Complete = false;
    IsRecurring = false;
    Sensitivity = kSensitivityNormal;
    TeamTask = false;
    ReminderSet = false;
    Empty(ReminderSoundFile);
    ReminderOptions = 0;
    ReminderTime.SetUnset();
    Empty(Body);
    BodyInk.Clear();
}
