// Damaged resource data must never crash the loader: every byte of a real module's data is
// flipped, and the data cut at every length, and each copy is loaded.
#include "loader/ModuleResources.h"
#include "loader/ResourceFormat.h"
#include "platform/loader/tests/TestDirectories.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

namespace {

// The resource data of the built test module, read the way the loader reads it.
std::vector<BYTE> TestModuleData()
{
    void* library = dlopen(loadertest::BuiltModule("LoaderTestResources").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {};
    std::vector<BYTE> data;
    void* symbol = dlsym(library, platform::resfmt::kSymbol);
    Dl_info info {};
    void* entry = nullptr;
    if (symbol && dladdr1(symbol, &info, &entry, RTLD_DL_SYMENT) && entry) {
        const BYTE* bytes = static_cast<const BYTE*>(symbol);
        data.assign(bytes, bytes + static_cast<const ElfW(Sym)*>(entry)->st_size);
    }
    dlclose(library);
    return data;
}

size_t CountOf(const platform::ModuleResources& resources)
{
    return resources.List().size();
}

TEST(DamagedResources, IntactDataLoadsCompletely)
{
    std::vector<BYTE> data = TestModuleData();
    ASSERT_FALSE(data.empty());
    platform::ModuleResources resources;
    EXPECT_TRUE(resources.Load(data.data(), data.size()));
    EXPECT_EQ(CountOf(resources), 12u);
    EXPECT_EQ(resources.Strings().size(), 4u);
}

TEST(DamagedResources, FlippedBytesNeverCrash)
{
    std::vector<BYTE> data = TestModuleData();
    ASSERT_FALSE(data.empty());
    size_t partial = 0;
    for (size_t at = 0; at < data.size(); ++at) {
        for (BYTE flip : {BYTE(0x01), BYTE(0x80), BYTE(0xFF)}) {
            std::vector<BYTE> damaged = data;
            damaged[at] ^= flip;
            platform::ModuleResources resources;
            bool whole = resources.Load(damaged.data(), damaged.size());
            EXPECT_LE(CountOf(resources), 12u);
            if (!whole)
                ++partial;
        }
    }
    EXPECT_GT(partial, 0u);
}

TEST(DamagedResources, TruncatedDataNeverCrashes)
{
    std::vector<BYTE> data = TestModuleData();
    ASSERT_FALSE(data.empty());
    for (size_t length = 0; length < data.size(); ++length) {
        // A copy of exactly that length, so reading past it is caught by the sanitizer.
        std::vector<BYTE> cut(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length));
        platform::ModuleResources resources;
        EXPECT_FALSE(resources.Load(cut.data(), cut.size()));
        EXPECT_EQ(CountOf(resources), 0u);  // the directory's total size no longer fits
    }
}

TEST(DamagedResources, DamageStaysWithTheDamagedResource)
{
    std::vector<BYTE> data = TestModuleData();
    ASSERT_GT(data.size(), platform::resfmt::kHeaderSize);
    // Point the first directory entry's data past the end: only that resource is lost.
    size_t offsetField = platform::resfmt::kHeaderSize + 8;
    data[offsetField + 3] = 0x7F;
    platform::ModuleResources resources;
    EXPECT_FALSE(resources.Load(data.data(), data.size()));
    EXPECT_EQ(CountOf(resources), 11u);
}

TEST(DamagedResources, ForeignDataIsNoResourceData)
{
    const std::vector<std::vector<BYTE>> cases = {
        {},
        {'V', 'K', 'R'},
        {'V', 'K', 'R', 'X', 1, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0},
        {'V', 'K', 'R', 'S', 2, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0},                // unknown version
        {'V', 'K', 'R', 'S', 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 16, 0, 0, 0},   // too many entries
        {'V', 'K', 'R', 'S', 1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0},             // larger than itself
    };
    for (const auto& data : cases) {
        platform::ModuleResources resources;
        EXPECT_FALSE(resources.Load(data.data(), data.size()));
        EXPECT_EQ(CountOf(resources), 0u);
    }
    platform::ModuleResources empty;
    const BYTE none[] = {'V', 'K', 'R', 'S', 1, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0};
    EXPECT_TRUE(empty.Load(none, sizeof none));
    EXPECT_EQ(CountOf(empty), 0u);
}

}  // namespace
