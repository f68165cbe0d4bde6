// The device's task categories, read once from "\Categories Database" into a list with a
// cursor that is both the iteration position and a one-entry cache for lookups by number.
#pragma once

#include "app/WString.h"
#include "editor/DeviceDatabase.h"

struct CategoryEntry {
    DWORD recordId = 0;
    LONG number = -1;
    WString name;
    LONG spare[4] = {0, 0, 0, 0};
    DWORD ticked = 0;
    CategoryEntry* previous = nullptr;
    CategoryEntry* next = nullptr;
};

class CategoryList {
public:
    CategoryList() = default;
    ~CategoryList() { Close(); }
    CategoryList(const CategoryList&) = delete;
    CategoryList& operator=(const CategoryList&) = delete;

    // Opens the database (notifications go to `notify`, where nothing acts on them) and loads.
    void Open(HWND notify);
    void Close();
    void Load();
    WORD RecordCount() { return database_.RecordCount(); }

    void First() { cursor_ = head_; }
    bool HasCurrent() const { return cursor_ != nullptr; }
    bool Next();
    LONG CurrentNumber() const { return cursor_ ? cursor_->number : -1; }
    DWORD CurrentTicked() const { return cursor_ ? cursor_->ticked : 0; }
    const WString& CurrentName() const { return cursor_ ? cursor_->name : emptyName_; }

    const WString& NameOf(LONG number);
    LONG NumberOf(const WString& name);
    DWORD IsTicked(LONG number);
    void SetTicked(LONG number, DWORD value);

    DeviceDatabase& Database() { return database_; }

private:
    void FreeEntries();
    CategoryEntry* FindByNumber(LONG number);
    static void StoreProperty(CategoryEntry& entry, const CEPROPVAL& value);

    DeviceDatabase database_;
    CategoryEntry* head_ = nullptr;
    CategoryEntry* cursor_ = nullptr;
    WString emptyName_;
};
