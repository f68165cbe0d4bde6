/*
 * Keeps the device's category records as a doubly linked list of CategoryEntry read from the
 * database, with ticks that exist only on those entries. Open opens the database and loads it;
 * Load rebuilds the list and StoreProperty fills each entry. Lookups by number or by name move the
 * shared cursor_, so a walk with First and Next is disturbed by any lookup made during it.
 */
#include "editor/CategoryList.h"

#include "core/Memory.h"

#include <new>

namespace {

constexpr CEPROPID kName = 0x4001001F;
constexpr CEPROPID kNumber = 0x40020002;
constexpr CEPROPID kSpare[4] = {0x40030002, 0x40040002, 0x40050002, 0x40060002};

}  // namespace

void CategoryList::Open(HWND notify)
{
    database_.Open(u"\\Categories Database", CEDB_AUTOINCREMENT, notify);
    Load();
}

void CategoryList::Close()
{
    database_.Close();
    // Closing drops every entry, ticks included.
    FreeEntries();
}

void CategoryList::FreeEntries()
{
    while (head_) {
        CategoryEntry* next = head_->next;
        delete head_;
        head_ = next;
    }
    cursor_ = nullptr;
}

// Each read advances the store's position (the database is opened with auto-increment),
// so the loop ends at the first failing read. Entries go in at the head, so the list runs
// in the reverse of the database's order.
void CategoryList::Load()
{
    // Reloading discards all entries and their ticks.
    FreeEntries();
    database_.SeekToFirst();
    for (;;) {
        WORD count = 0;
        BYTE* buffer = nullptr;
        DWORD size = 0;
        CEOID record = database_.ReadCurrentRecord(&count, &buffer, &size);
        if (!record)
            break;
        CategoryEntry* entry = new (std::nothrow) CategoryEntry;
        if (!entry) {
            // The read hands over its buffer, so it is freed on every path, including a failed
            // allocation, which ends loading early.
            LocalFree(buffer);
            break;
        }
        entry->recordId = record;
        const CEPROPVAL* values = reinterpret_cast<const CEPROPVAL*>(buffer);
        // A null buffer with a nonzero count stores nothing.
        for (WORD i = 0; buffer && i < count; ++i)
            StoreProperty(*entry, values[i]);
        LocalFree(buffer);
        entry->next = head_;
        if (head_)
            head_->previous = entry;
        head_ = entry;
        cursor_ = entry;
    }
}

void CategoryList::StoreProperty(CategoryEntry& entry, const CEPROPVAL& value)
{
    if (value.wFlags & CEDB_PROPNOTFOUND)
        return;
    if (value.propid == kName) {
        entry.name = value.val.lpwstr;
        return;
    }
    if (value.propid == kNumber) {
        // Numbers come from the 16-bit integer member; an entry without a number property keeps
        // -1.
        entry.number = value.val.iVal;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (value.propid == kSpare[i])
            entry.spare[i] = value.val.iVal;
    }
}

bool CategoryList::Next()
{
    if (!cursor_)
        return false;
    cursor_ = cursor_->next;
    return cursor_ != nullptr;
}

// The cursor doubles as a one-entry cache: repeated lookups of one number cost one test.
CategoryEntry* CategoryList::FindByNumber(LONG number)
{
    if (cursor_ && cursor_->number == number)
        return cursor_;
    // With duplicate numbers the first entry from the head wins; a miss leaves the cursor null.
    for (cursor_ = head_; cursor_; cursor_ = cursor_->next) {
        if (cursor_->number == number)
            return cursor_;
    }
    return nullptr;
}

const WString& CategoryList::NameOf(LONG number)
{
    CategoryEntry* entry = FindByNumber(number);
    // Unknown numbers get the shared empty name.
    return entry ? entry->name : emptyName_;
}

LONG CategoryList::NumberOf(const WString& name)
{
    for (cursor_ = head_; cursor_; cursor_ = cursor_->next) {
        // Uses WString's equality; the first match from the head is returned.
        if (cursor_->name == name)
            return cursor_->number;
    }
    return -1;
}

DWORD CategoryList::IsTicked(LONG number)
{
    CategoryEntry* entry = FindByNumber(number);
    return entry ? entry->ticked : 0;
}

void CategoryList::SetTicked(LONG number, DWORD value)
{
    // Unknown numbers are ignored.
    if (CategoryEntry* entry = FindByNumber(number))
        entry->ticked = value;
}
