// The device's task categories, the records of "\Categories Database" (name 0x4001001F,
// number 0x40020002), as the tool reads and adds them.
#pragma once

#include "objstore/ObjectStore.h"

#include <string>
#include <vector>

class StoreSession;

class CategoryBook {
public:
    struct Category {
        CEOID record = 0;
        int number = -1;
        std::u16string name;
    };

    CategoryBook() = default;
    ~CategoryBook();
    CategoryBook(const CategoryBook&) = delete;
    CategoryBook& operator=(const CategoryBook&) = delete;

    // Opens the database through an open session (whose server made it); false with a
    // message on stderr.
    bool Open();
    std::vector<Category> ReadAll();
    // Adds the name with the next free number and returns the number; -1 when no number is
    // left (ERROR_DATABASE_FULL) or the store refuses (the last error tells why).
    int Add(const std::u16string& name, const std::vector<Category>& known);
    bool Delete(CEOID record) { return CeDeleteRecord(database_, record); }

    // The store joins a task's category names with ", "; a name holding that, a tab or a
    // line break could not be told apart from two names, nor shown on one line.
    static bool IsCategoryName(const std::u16string& name);

private:
    HANDLE database_ = INVALID_HANDLE_VALUE;
};
