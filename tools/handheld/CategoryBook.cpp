/*
 * Reads and writes the device's category records through one database handle. Open must succeed
 * before ReadAll or Add is called, since both use the handle it stores. The destructor closes that
 * handle. ReadAll walks every record from the start and collects its name and number. Add writes a
 * new record numbered one past the highest number it is given. IsCategoryName refuses empty names
 * and names holding ", ", a tab or a line break.
 */
#include "tools/handheld/CategoryBook.h"

#include "core/LastError.h"
#include "core/Memory.h"

#include <cstdio>

namespace {

constexpr CEPROPID kName = 0x4001001F;
constexpr CEPROPID kNumber = 0x40020002;
// Add writes these with each record, left at zero.
constexpr CEPROPID kSpares[] = {0x40030002, 0x40040002, 0x40050002, 0x40060002};

}  // namespace

CategoryBook::~CategoryBook()
{
    if (database_ != INVALID_HANDLE_VALUE)
        CloseHandle(database_);
}

bool CategoryBook::Open()
{
    CEOID oid = 0;
    database_ = CeOpenDatabase(&oid, u"\\Categories Database", 0, CEDB_AUTOINCREMENT, nullptr);
    if (database_ == INVALID_HANDLE_VALUE)
        std::fprintf(stderr, "handheld: the device has no category database\n");
    return database_ != INVALID_HANDLE_VALUE;
}

std::vector<CategoryBook::Category> CategoryBook::ReadAll()
{
    std::vector<Category> categories;
    DWORD index = 0;
    CeSeekDatabase(database_, CEDB_SEEK_BEGINNING, 0, &index);
    for (;;) {
        WORD count = 0;
        BYTE* buffer = nullptr;
        DWORD size = 0;
        // CEDB_ALLOWREALLOC lets the call allocate the buffer, which is freed below. A record id
        // of 0 ends the walk.
        CEOID record = CeReadRecordProps(database_, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size);
        if (!record)
            break;
        Category category;
        category.record = record;
        const CEPROPVAL* values = reinterpret_cast<const CEPROPVAL*>(buffer);
        for (WORD i = 0; i < count; ++i) {
            // Properties flagged as not found are skipped, and a record without a name or number
            // keeps the Category defaults.
            if (values[i].wFlags & CEDB_PROPNOTFOUND)
                continue;
            if (values[i].propid == kName && values[i].val.lpwstr)
                category.name = values[i].val.lpwstr;
            else if (values[i].propid == kNumber)
                category.number = values[i].val.iVal;
        }
        LocalFree(buffer);
        categories.push_back(category);
    }
    return categories;
}

int CategoryBook::Add(const std::u16string& name, const std::vector<Category>& known)
{
    int highest = -1;
    for (const Category& category : known)
        highest = category.number > highest ? category.number : highest;
    // The number is stored as a 16-bit signed value, so one past 0x7FFF would not fit.
    if (highest >= 0x7FFF) {
        SetLastError(ERROR_DATABASE_FULL);
        return -1;
    }
    std::vector<CEPROPVAL> values(2 + 4);
    values[0].propid = kName;
    values[0].val.lpwstr = const_cast<WCHAR*>(name.c_str());
    values[1].propid = kNumber;
    // Known numbers 0, 1 and 5 give 6; gaps below the highest are not reused.
    values[1].val.iVal = static_cast<SHORT>(highest + 1);
    for (int i = 0; i < 4; ++i)
        values[2 + i].propid = kSpares[i];
    if (!CeWriteRecordProps(database_, 0, static_cast<WORD>(values.size()), values.data()))
        return -1;
    return highest + 1;
}

bool CategoryBook::IsCategoryName(const std::u16string& name)
{
    return !name.empty() && name.find(u", ") == std::u16string::npos &&
           name.find_first_of(u"\t\r\n") == std::u16string::npos;
}
