// The store's change notifications for "Tasks Database", from this program's own commands
// and from every other program: each updates, adds or removes the one row concerned, then
// the list is re-sorted or queried again as the settings ask.
#include "tasklist/TaskListView.h"

#include "editor/DeviceDatabase.h"
#include "user/User.h"

// True when another change notification for the task database is next in the frame's
// queue. The re-sort or refresh (and the counts) then wait for the last of the waiting
// ones, so an import of thousands of tasks sorts once, not once a task.
bool TaskListView::MoreNotificationsWaiting() const
{
    MSG next{};
    if (!PeekMessageW(&next, frameWindow, DB_CEOID_CREATED, DB_CEOID_CHANGED, PM_NOREMOVE))
        return false;
    bool ours = next.message == DB_CEOID_CREATED || next.message == DB_CEOID_RECORD_DELETED ||
                next.message == DB_CEOID_CHANGED;
    return ours && static_cast<CEOID>(next.lParam) == taskDatabase->objectId;
}

int TaskListView::OnStoreNotification(UINT message, WPARAM record, LPARAM database)
{
    if (!taskDatabase || !store || !rows || static_cast<CEOID>(database) != taskDatabase->objectId)
        return 0;
    LONG key = static_cast<LONG>(record);
    switch (message) {
    case DB_CEOID_CREATED:
        // Shown whether or not it matches the view, until the next refresh.
        if (TaskRecord* created = store->GetTaskByOid(key)) {
            if (TaskRow* row = rows->Append(*created))
                InsertRowItem(row->key);
            store->ReleaseRecord(created);
            countsStale = true;
        }
        break;
    case DB_CEOID_RECORD_DELETED: {
        int index = IndexOfKey(key);
        if (index >= 0)
            ListView_DeleteItem(listWindow, index);
        rows->Remove(key);
        countsStale = true;
        break;
    }
    case DB_CEOID_CHANGED: {
        int index = IndexOfKey(key);
        if (index < 0)
            break;  // a task the list does not show
        TaskRecord* changed = store->GetTaskByOid(key);
        if (!changed)
            break;
        rows->Replace(key, *changed);
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        item.lParam = key;
        ListView_SetItem(listWindow, &item);
        ListView_RedrawItems(listWindow, index, index);
        store->ReleaseRecord(changed);
        countsStale = true;
        break;
    }
    default:
        return 0;
    }
    AfterStoreChange();
    return 1;
}

void TaskListView::AfterStoreChange()
{
    if (MoreNotificationsWaiting())
        return;
    if (settings.refreshAutomatically) {
        Refresh(kViewSaved);
    } else {
        if (settings.resortAutomatically)
            Resort();
        if (countsStale)
            ShowCounts();
    }
    countsStale = false;
}
