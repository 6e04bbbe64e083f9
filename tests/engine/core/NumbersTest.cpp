// Rounding to the even neighbour and the float texts shown in the UI and as damage digits.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Numbers.h"

namespace {

TEST(Numbers, RoundToEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in, out;
    };
    // Exact halves go to the even side, so 2.5 gives 2 and 3.5 gives 4, while 4.5000005, just
    // above the half, gives 5. 8388607.5 is the largest float that still has a fraction. The -0 is
    // an integer zero and compares equal to either float zero, so the sign of a zero result is not
    // checked.
    const Case cases[] = {
        {4.5f, 4},       {5.5f, 6},    {1.5f, 2},
        {2.5f, 2},       {3.5f, 4},    {-2.5f, -2},
        {-3.5f, -4},     {0.5f, 0},    {-0.5f, -0},
        {25.5f, 26},     {42.5f, 42},  {12.5f, 12},
        {4.4f, 4},       {4.6f, 5},    {-4.6f, -5},
        {4.5000005f, 5}, {13.5f, 14},  {7, 7},
        {0, 0},          {1e9f, 1e9f}, {8388607.5f, 8388608},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::RoundToEven(c.in), c.out) << "in " << c.in;
        EXPECT_EQ(eng::RoundToEvenInt(c.in), static_cast<int>(c.out)) << "in " << c.in;
    }
    // 3e10 does not fit an int; the result is held at the largest int.
    EXPECT_EQ(eng::RoundToEvenInt(3e10f), 2147483647);
}

TEST(Numbers, FloatToTextUsesTheGeneralDecimalForm) {
    struct Case {
        float in;
        const char* out;
    };
    // At most seven significant digits are kept and trailing zeros dropped: 26.999998 rounds to
    // 27.00000 and prints "27". Eight digits before the point switch to an exponent, as does
    // 0.00001, while 0.0001 stays plain. Negative zero loses its sign.
    const Case cases[] = {
        {12.0f, "12"},
        {7.5f, "7.5"},
        {0.1f, "0.1"},
        {0.15f * 100.0f, "15"},  // 15.000001 in single precision
        {26.999998f, "27"},
        {45.0f, "45"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-7.5f, "-7.5"},
        {-12.0f, "-12"},
        {500000.0f, "500000"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {123.456f, "123.456"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {100.5f, "100.5"},
        {0.3f * 3.0f, "0.9"},
        {5.0f + 0.1f * 3.0f, "5.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::FloatToText(c.in), c.out) << "in " << c.in;
}

TEST(Numbers, FloatToShortestReadsBackExactly) {
    const float values[] = {0.1f, 0.15f * 100.0f, 26.999998f, 1.0f / 3.0f, 12.0f, -7.25f, 1e-7f, 3.4e38f};
    for (float v : values) {
        const std::string text = eng::FloatToShortest(v);
        // The comparison is exact on purpose: the text must carry enough digits to give back the
        // same float, even for 15.000001, which FloatToText shortens to "15".
        EXPECT_EQ(std::stof(text), v) << text;
    }
    EXPECT_EQ(eng::FloatToShortest(0.1f), "0.1");
    EXPECT_EQ(eng::FloatToShortest(0.15f * 100.0f), "15.000001");
    EXPECT_EQ(eng::FloatToShortest(12.0f), "12");
}

}  // namespace
