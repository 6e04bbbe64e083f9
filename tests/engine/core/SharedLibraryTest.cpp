/*
 * Checks that a table of function pointers is filled from a shared library by symbol name,
 * completely or not at all. Load writes each address it finds through the slot paired with its
 * name and reports a failure as text, while Open builds a table through a callback and hands the
 * same one out again. The tests use the system math library, so they need it to be present under
 * the name libm.so.6.
 */
#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using eng::SharedLibrary::Symbol;

// The null defaults let a test tell an untouched or emptied slot from a filled one.
struct MathLibrary {
    double (*cos)(double) = nullptr;
    double (*sqrt)(double) = nullptr;
};

TEST(SharedLibraryTest, FillsEveryFunctionOfALibraryItOpens) {
    MathLibrary t;
    std::string error;
    ASSERT_TRUE(eng::SharedLibrary::Load(
        "libm.so.6", {{"cos", reinterpret_cast<void**>(&t.cos)}, {"sqrt", reinterpret_cast<void**>(&t.sqrt)}},
        error))
        << error;
    EXPECT_DOUBLE_EQ(t.cos(0), 1.0);
    EXPECT_DOUBLE_EQ(t.sqrt(16), 4.0);
}

// Either the whole table or none of it: a half-filled one would crash at its first null.
TEST(SharedLibraryTest, AMissingLibraryOrFunctionLeavesTheTableEmptyAndSaysWhich) {
    struct Case {
        const char* soname;
        const char* second;
        const char* said;
    };
    // In the second case cos does exist and comes first in the list, so its null slot afterwards
    // shows that a later miss also undoes earlier finds.
    for (const Case& c :
         {Case{"libcw-no-such-library.so.0", "sqrt", "cannot load libcw-no-such-library.so.0"},
          Case{"libm.so.6", "cw_no_such_function", "libm.so.6 has no cw_no_such_function"}}) {
        MathLibrary t;
        std::string error;
        EXPECT_FALSE(eng::SharedLibrary::Load(
            c.soname,
            {{"cos", reinterpret_cast<void**>(&t.cos)}, {c.second, reinterpret_cast<void**>(&t.sqrt)}},
            error));
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(t.cos, nullptr) << c.soname;
        EXPECT_EQ(t.sqrt, nullptr) << c.soname;
    }
}

TEST(SharedLibraryTest, OpensATableOnceAndKeepsIt) {
    // Counts the callback's runs: the second Open must return the first table without asking for
    // the symbols again.
    int opened = 0;
    auto symbols = [&opened](MathLibrary& t) {
        ++opened;
        return std::vector<Symbol>{{"cos", reinterpret_cast<void**>(&t.cos)},
                                   {"sqrt", reinterpret_cast<void**>(&t.sqrt)}};
    };
    const MathLibrary* first = eng::SharedLibrary::Open<MathLibrary>("libm.so.6", symbols);
    const MathLibrary* second = eng::SharedLibrary::Open<MathLibrary>("libm.so.6", symbols);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(opened, 1);
}

}  // namespace
