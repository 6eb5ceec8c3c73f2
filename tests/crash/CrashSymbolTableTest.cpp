/*
 * Checks the lookup of function names by address against the dynamic loader. The same library is
 * opened with dlopen, which supplies the true addresses, and read by the symbol table, which must
 * give back the same names and starts. Both sides count from the load address, so it does not
 * matter where the library was mapped.
 */
#include "app/CrashSymbolTable.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

namespace {

struct LoadedFixture {
    LoadedFixture() : handle(dlopen(CRASH_FIXTURE_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
    ~LoadedFixture()
    {
        if (handle) {
            dlclose(handle);
        }
    }
    // The function's address relative to the library's load address.
    std::uintptr_t relative(const char* name) const
    {
        // Returns 0 when the function is unknown, which the test rejects before it uses the
        // address.
        void* address = dlsym(handle, name);
        Dl_info info{};
        if (!address || !dladdr(address, &info)) {
            return 0;
        }
        return reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    }
    void* handle;
};

} // namespace

TEST(CrashSymbolTableTest, NamesTheFunctionHoldingAnAddress)
{
    LoadedFixture fixture;
    ASSERT_NE(nullptr, fixture.handle) << dlerror();
    CrashSymbolTable table;
    ASSERT_TRUE(table.load(CRASH_FIXTURE_LIBRARY));

    for (const char* function : {"crash_segv_null", "crash_abort", "recurse_forever"}) {
        const std::uintptr_t start = fixture.relative(function);
        ASSERT_NE(0u, start) << function;
        // An address inside a function must give the function's start, not the address asked for.
        for (std::uintptr_t offset : {0, 1, 3}) {
            const char* name = nullptr;
            std::uintptr_t found = 0;
            ASSERT_TRUE(table.lookup(start + offset, name, found)) << function << "+" << offset;
            EXPECT_STREQ(function, name);
            EXPECT_EQ(start, found);
        }
    }
    const char* name = nullptr;
    std::uintptr_t found = 0;
    EXPECT_FALSE(table.lookup(0, name, found));
    EXPECT_FALSE(table.lookup(~std::uintptr_t(0), name, found));
}

TEST(CrashSymbolTableTest, RefusesFilesThatAreNotLibraries)
{
    CrashSymbolTable table;
    EXPECT_FALSE(table.load("/nonexistent/libgame.so"));
    // This file exists and can be read, so it has to be refused for its contents.
    EXPECT_FALSE(table.load(QUILL_SOURCE_DIR "/CMakeLists.txt"));
    EXPECT_EQ(0u, table.size());
}
