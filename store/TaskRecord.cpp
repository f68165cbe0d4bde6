#include "store/TaskRecord.h"

bool TaskRecord::Differs(const TaskRecord& a, const TaskRecord& b)
{
    if (a.Subject != b.Subject || a.Categories != b.Categories || a.ReminderSoundFile != b.ReminderSoundFile ||
        a.Body != b.Body)
        return true;
    if (TaskDate::CompareTime(a.StartDate, b.StartDate) || TaskDate::CompareTime(a.DueDate, b.DueDate) ||
        TaskDate::CompareTime(a.DateCompleted, b.DateCompleted) ||
        TaskDate::CompareTime(a.ReminderTime, b.ReminderTime))
        return true;
    if (a.Importance != b.Importance || a.Complete != b.Complete || a.IsRecurring != b.IsRecurring ||
        a.Sensitivity != b.Sensitivity || a.TeamTask != b.TeamTask || a.ReminderSet != b.ReminderSet ||
        a.ReminderOptions != b.ReminderOptions)
        return true;
    return !a.BodyInk.SameBytes(b.BodyInk);
}
