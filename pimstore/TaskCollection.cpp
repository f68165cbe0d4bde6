/*
 * Serves the task collection interface over a list of shared TaskData pointers, either handed in,
 * as Restrict does, or read from the Tasks database on first use. Each method that looks at tasks
 * first calls Readable, which runs ReadNow once and makes the call fail with E_FAIL when that read
 * failed. Restrict and Find parse the text and read notes first when the restriction looks at
 * them. Find stores its restriction so that FindNext continues from findNext_.
 */
#include "pimstore/TaskCollection.h"

#include "pimstore/OutlookApp.h"
#include "pimstore/RestrictionParser.h"
#include "pimstore/TaskItem.h"
#include "pimstore/TaskSchema.h"

#include <algorithm>

namespace pimstore {

namespace {

// BSTR arguments are read up to their first zero, so that plain text works as well.
std::u16string_view TextOf(BSTR text)
{
    // A null BSTR reads as empty text.
    return text ? std::u16string_view(text) : std::u16string_view();
}

// "[Name]" or "Name".
std::u16string_view PropertyName(std::u16string_view text)
{
    // "[Due]" gives "Due"; text without both brackets is used as it is.
    if (text.size() >= 2 && text.front() == u'[' && text.back() == u']')
        return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace

TaskCollection::TaskCollection(OutlookApp* app, TaskList tasks) : app_(app), tasks_(std::move(tasks))
{
    app_->AddRef();
}

TaskCollection::TaskCollection(OutlookApp* app) : app_(app), waiting_(true)
{
    app_->AddRef();
    // Registered so that a change this process makes reads the tasks before the change.
    TaskDatabase::ReadLater(this);
}

TaskCollection::~TaskCollection()
{
    // Removes the pointer from the waiting list so that ReadWaiting never reaches a destroyed
    // collection.
    if (waiting_)
        TaskDatabase::Forget(this);
    app_->Release();
}

bool TaskCollection::Readable()
{
    ReadNow();
    return !failed_;
}

void TaskCollection::ReadNow()
{
    if (!waiting_)
        return;
    // Cleared and unregistered before reading, so ReadNow reads at most once and ReadWaiting's
    // loop, which calls back() until the list is empty, moves on.
    waiting_ = false;
    TaskDatabase::Forget(this);
    TaskDatabase* database = app_->Tasks();
    // A missing database counts as a failed read.
    failed_ = !database || !database->ReadAll(&tasks_);
    if (failed_)
        tasks_.clear();
}

HRESULT TaskCollection::Add(IUnknown** item)
{
    return app_->CreateItem(olTaskItem, item);
}

HRESULT TaskCollection::get_Count(int* count)
{
    if (!count)
        return E_POINTER;
    if (!Readable())
        return E_FAIL;
    *count = static_cast<int>(tasks_.size());
    return S_OK;
}

HRESULT TaskCollection::Item(int index, IUnknown** item)
{
    if (!item)
        return E_POINTER;
    *item = nullptr;
    if (!Readable())
        return E_FAIL;
    // Indexes are 1-based: 0 or count + 1 give DISP_E_BADINDEX.
    if (index < 1 || static_cast<size_t>(index) > tasks_.size())
        return DISP_E_BADINDEX;
    *item = TaskItem::New(app_, tasks_[static_cast<size_t>(index) - 1]);
    return S_OK;
}

HRESULT TaskCollection::Remove(int index)
{
    if (!Readable())
        return E_FAIL;
    if (index < 1 || static_cast<size_t>(index) > tasks_.size())
        return DISP_E_BADINDEX;
    TaskDatabase* database = app_->Tasks();
    auto position = tasks_.begin() + (index - 1);
    // The list changes only after the record was deleted, so a failed delete leaves it as it was.
    if (!database || !database->Delete((*position)->oid))
        return E_FAIL;
    tasks_.erase(position);
    return S_OK;
}

// The collection was read without notes; a restriction or sort that looks at them reads them
// first (the notes of a task that is gone read as empty).
void TaskCollection::ReadNotesFor(const std::vector<CEPROPID>& properties)
{
    if (std::find(properties.begin(), properties.end(), kPropBody) == properties.end())
        return;
    TaskDatabase* database = app_->Tasks();
    for (const std::shared_ptr<TaskData>& task : tasks_) {
        // When the notes cannot be read they are marked read, so they count as empty and are not
        // asked for again; a successful ReadNotes sets the flag itself.
        if (!task->notesRead && !(database && database->ReadNotes(task.get())))
            task->notesRead = true;
    }
}

HRESULT TaskCollection::Restrict(BSTR restriction, IPOutlookItemCollection** items)
{
    if (!items)
        return E_POINTER;
    *items = nullptr;
    if (!Readable())
        return E_FAIL;
    Restriction parsed;
    HRESULT hr = RestrictionParser::Parse(TextOf(restriction), &parsed);
    if (FAILED(hr))
        return hr;
    ReadNotesFor(parsed.StoredProperties());
    TaskList matching;
    for (const std::shared_ptr<TaskData>& task : tasks_) {
        if (parsed.Matches(*task))
            matching.push_back(task);
    }
    *items = new TaskCollection(app_, std::move(matching));
    return S_OK;
}

HRESULT TaskCollection::Find(BSTR restriction, IUnknown** item)
{
    if (!item)
        return E_POINTER;
    *item = nullptr;
    if (!Readable())
        return E_FAIL;
    auto parsed = std::make_unique<Restriction>();
    HRESULT hr = RestrictionParser::Parse(TextOf(restriction), parsed.get());
    if (FAILED(hr))
        return hr;
    ReadNotesFor(parsed->StoredProperties());
    // Replaced only after a successful parse, so a malformed Find leaves the previous search for
    // FindNext.
    find_ = std::move(parsed);
    return FindFrom(0, item);
}

HRESULT TaskCollection::FindNext(IUnknown** item)
{
    if (!item)
        return E_POINTER;
    *item = nullptr;
    if (!find_)
        return E_FAIL;
    return FindFrom(findNext_, item);
}

HRESULT TaskCollection::FindFrom(size_t start, IUnknown** item)
{
    for (size_t i = start; i < tasks_.size(); ++i) {
        if (find_->Matches(*tasks_[i])) {
            // The next search starts after this match.
            findNext_ = i + 1;
            *item = TaskItem::New(app_, tasks_[i]);
            return S_OK;
        }
    }
    // At the end, further FindNext calls return S_FALSE without scanning.
    findNext_ = tasks_.size();
    return S_FALSE;
}

// A stable sort, so tasks of equal value keep their record order.
HRESULT TaskCollection::Sort(BSTR property, VARIANT_BOOL descending)
{
    if (!Readable())
        return E_FAIL;
    const TaskProperty* key = TaskProperty::Find(PropertyName(TextOf(property)));
    if (!key)
        return DISP_E_UNKNOWNNAME;
    ReadNotesFor({key->StoredAs()});
    // Text and category properties order by text, all others by their number.
    bool isText = key->Kind() == PropertyKind::Text || key->Kind() == PropertyKind::Categories;
    auto order = [&](const std::shared_ptr<TaskData>& a, const std::shared_ptr<TaskData>& b) {
        if (isText)
            return CompareIgnoringCase(key->TextOf(*a), key->TextOf(*b));
        double x = key->NumberOf(*a);
        double y = key->NumberOf(*b);
        return x < y ? -1 : y < x ? 1 : 0;
    };
    std::stable_sort(tasks_.begin(), tasks_.end(), [&](const auto& a, const auto& b) {
        // Descending swaps the arguments instead of negating the result, so equal tasks still
        // compare as not less and keep their order.
        return descending ? order(b, a) < 0 : order(a, b) < 0;
    });
    return S_OK;
}

HRESULT TaskCollection::get_Application(IPOutlookApp** application)
{
    if (!application)
        return E_POINTER;
    // The caller gets its own reference to release.
    app_->AddRef();
    *application = app_;
    return S_OK;
}

}  // namespace pimstore
