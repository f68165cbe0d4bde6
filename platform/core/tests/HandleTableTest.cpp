/*
 * Checks the process-wide handle table: a handle finds its object only for the kind it was added
 * with and only until it is removed, and a reused slot yields a new handle. Tests remove what they
 * add, since the table is shared. Also checks that handle types convert among themselves like
 * platform handles.
 */
#include "core/HandleTable.h"

#include <gtest/gtest.h>

using platform::HandleKind;
using platform::HandleTable;

TEST(HandleTable, HandleNamesItsObjectOnlyWhileOpenAndOnlyForItsKind)
{
    HandleTable& table = HandleTable::Instance();
    auto object = std::make_shared<int>(7);
    DWORD handle = table.Add(HandleKind::Font, object);
    ASSERT_NE(handle, 0u);
    EXPECT_LT(handle, 0x80000000u) << "handles must never look like registry roots";
    EXPECT_EQ(table.Get(handle, HandleKind::Font), object);
    EXPECT_EQ(table.Get(handle, HandleKind::Brush), nullptr) << "wrong kind";
    EXPECT_EQ(table.Remove(handle, HandleKind::Font), object);
    EXPECT_EQ(table.Get(handle, HandleKind::Font), nullptr) << "stale";
    // A second Remove returns null rather than the object again.
    EXPECT_EQ(table.Remove(handle, HandleKind::Font), nullptr) << "closing twice";
}

TEST(HandleTable, ReusedSlotGetsANewGeneration)
{
    HandleTable& table = HandleTable::Instance();
    DWORD first = table.Add(HandleKind::Pen, std::make_shared<int>(1));
    table.Remove(first, HandleKind::Pen);
    DWORD second = table.Add(HandleKind::Pen, std::make_shared<int>(2));
    // A freed slot may be taken again, but with a new generation, so the old handle stays stale.
    EXPECT_NE(first, second);
    EXPECT_EQ(table.Get(first, HandleKind::Pen), nullptr);
    EXPECT_NE(table.Get(second, HandleKind::Pen), nullptr);
    table.Remove(second, HandleKind::Pen);
}

TEST(HandleTable, GarbageValuesAreRejected)
{
    HandleTable& table = HandleTable::Instance();
    for (DWORD value : {0u, 1u, 0xFFFFFFFFu, 0x80000001u, 0x7FFFFFFFu})
        EXPECT_EQ(table.Get(value, HandleKind::Window), nullptr) << value;
}

TEST(HandleTypes, ConvertLikePlatformHandles)
{
    HFONT font{0x123u};
    HGDIOBJ object = font;  // widening is implicit
    HANDLE any = font;
    EXPECT_EQ(object.value, 0x123u);
    EXPECT_EQ(any.value, 0x123u);
    HFONT back = (HFONT)object;
    EXPECT_EQ(back, font);
    HWND none = nullptr;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    // Handles are 32 bits, the width of the DWORD values the table hands out.
    static_assert(sizeof(HWND) == 4);
}
