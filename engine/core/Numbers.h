#pragma once
#include <string>
#include <string_view>

namespace eng {

// Nearest whole number; an exact half goes to the even neighbour (4.5 -> 4, 5.5 -> 6).
float RoundToEven(float v);
int RoundToEvenInt(float v);

// The general decimal form of a float as the game shows it: at most seven significant
// digits, no trailing zeros, no exponent at game magnitudes, whole values without a point.
// "12", "7.5", "0.1", "-7.5", "500000"; 0.15f * 100 (15.000001) shows as "15" and
// 26.999998f as "27". From 1e7 up or below 1e-4 it switches to "1.234568E+07" / "1E-05";
// -0 shows as "0", and NaN / infinities as "NaN", "Infinity", "-Infinity".
std::string FloatToText(float v);

// Shortest text that reads back as the same single-precision value (tools, JSON): "0.1",
// "15.000001", "12", "1e-07", "3.4e+38". The one routine for every build.
std::string FloatToShortest(float v);

// A whole decimal number ("1.5", "-2e3", "inf"); false for anything else, including leading
// spaces, a '+', hexadecimal, trailing text, or a value out of range. `out` is kept then.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

}  // namespace eng
