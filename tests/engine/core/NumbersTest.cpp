// Rounding to the even neighbour and the float texts shown in the UI and as damage digits.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/core/StdCompat.h"

namespace {

TEST(Numbers, RoundToEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in, out;
    };
    // Halves go to whichever whole neighbour is even, so 4.5 falls to 4 while 5.5 rises to 6, and
    // negatives mirror this. 4.5000005 is just past the half and goes up to 5. 8388607.5 is the
    // largest float that has a fraction at all.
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
    // Past the int range the result is held at the largest int. This stands outside the table
    // because the cast there would be undefined for 3e10.
    EXPECT_EQ(eng::RoundToEvenInt(3e10f), 2147483647);
}

TEST(Numbers, FloatToTextUsesTheGeneralDecimalForm) {
    struct Case {
        float in;
        const char* out;
    };
    // The text carries at most seven significant digits with trailing zeros dropped: 26.999998
    // rounds to 27.00000 and prints as 27. 9999999 just fits, while 12345678 needs eight digits
    // and turns to exponent form. At the small end 0.0001 stays plain and 0.00001 does not.
    // Negative zero loses its sign.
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
        EXPECT_EQ(std::stof(text), v) << text;
    }
    EXPECT_EQ(eng::FloatToShortest(0.1f), "0.1");
    // FloatToText gives 15 for this same value; here the extra digits must stay, since 15 would
    // read back as a different float.
    EXPECT_EQ(eng::FloatToShortest(0.15f * 100.0f), "15.000001");
    EXPECT_EQ(eng::FloatToShortest(12.0f), "12");
}

// The browser build's library has no float to_chars, so both builds use our routine; on this
// one it must write exactly what the library writes, or saved and printed numbers would change.
TEST(Numbers, FloatToShortestWritesWhatTheLibraryWrites) {
    std::vector<float> values;
    // Powers of two and their neighbours, where the shortest digits are hardest to find.
    for (int e = -149; e <= 127; ++e) {
        // Exponents run from the smallest subnormal, 2^-149, to the largest power a float holds,
        // 2^127. Just below a normal power of two floats lie twice as close as just above it, so
        // the room for rounding is lopsided.
        const float p = std::ldexp(1.0f, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)});
    }
    // A spread over every exponent and mantissa, and the values the game's numbers sit on.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 20011)
        values.push_back(eng::BitCast<float>(bits));
    for (int i = -20000; i <= 20000; ++i) values.push_back(static_cast<float>(i) / 100.0f);
    values.insert(values.end(), {16777216.0f, 16777218.0f, 1e10f, 123456792.0f, 3.4028235e38f, 1e-45f});
    int differ = 0;
    for (float v : values) {
        for (float s : {v, -v}) {
            char buf[64];
            const auto res = std::to_chars(buf, buf + sizeof buf, s);
            const std::string want(buf, res.ptr);
            // The count rises only on a mismatch, so all of them are counted but only the first
            // ten are printed.
            if (eng::FloatToShortest(s) != want && ++differ <= 10)
                ADD_FAILURE() << "bits " << eng::BitCast<std::uint32_t>(s) << ": " << eng::FloatToShortest(s)
                              << " instead of " << want;
        }
    }
    EXPECT_EQ(differ, 0) << "of " << values.size() * 2;
}

TEST(Numbers, ParseFloatTakesOnlyWholeDecimalText) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5}, {"-2e3", true, -2000}, {"0.1", true, 0.1},  {"15.000001", true, 15.000001},
        {"", false, 0},     {" 1", false, 0},      {"+1", false, 0},    {"1 ", false, 0},
        {"0x10", false, 0}, {"1.5kg", false, 0},   {"1e999", false, 0}, {"abc", false, 0},
    };
    for (const Case& c : cases) {
        // 7 marks an untouched output: a failed parse must leave the caller's variable as it was.
        // 1e999 is too large even for a double, so both parsers refuse it.
        float f = 7;
        double d = 7;
        EXPECT_EQ(eng::ParseFloat(c.text, f), c.ok) << c.text;
        EXPECT_EQ(eng::ParseDouble(c.text, d), c.ok) << c.text;
        EXPECT_EQ(f, c.ok ? static_cast<float>(c.value) : 7.0f) << c.text;
        EXPECT_EQ(d, c.ok ? c.value : 7.0) << c.text;
    }
}

}  // namespace
