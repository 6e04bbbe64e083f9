#include "engine/core/Numbers.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

float RoundToEven(float v) {
    if (!std::isfinite(v)) return v;
    const float r = std::round(v);  // halves away from zero
    if (std::fabs(r - v) == 0.5f) return 2.0f * std::round(v * 0.5f);
    return r;
}

int RoundToEvenInt(float v) {
    const float r = RoundToEven(v);
    if (std::isnan(r)) return 0;
    if (r >= 2147483647.0f) return INT_MAX;
    if (r <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(r);
}

// Seven significant digits, then the shorter of fixed and scientific notation the way the
// general format picks it: scientific below 1e-4 or from 1e7 up
// (after rounding to seven digits).
std::string FloatToText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    if (v == 0) return "0";  // negative zero shows as 0 too

    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(v));
    // buf: [-]d.dddddde[+-]XX
    const char* p = buf;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    char digits[8];
    int n = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits[n++] = *p;
    const int exponent = std::atoi(p + 1);
    while (n > 1 && digits[n - 1] == '0') --n;

    std::string out;
    if (negative) out += '-';
    if (exponent >= 7 || exponent < -4) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits + 1, n - 1);
        }
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += e;
        return out;
    }
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, n);
        return out;
    }
    const int whole = exponent + 1;  // digits before the point
    for (int i = 0; i < whole; ++i) out += i < n ? digits[i] : '0';
    if (n > whole) {
        out += '.';
        out.append(digits + whole, n - whole);
    }
    return out;
}

std::string FloatToShortest(float v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace eng
