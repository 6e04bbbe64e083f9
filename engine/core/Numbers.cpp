#include "engine/core/Numbers.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

namespace {

// The d digits of v rounded to d significant figures, and the power of ten of the first.
std::uint64_t RoundedDigits(double v, int d, int& exponent) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*e", d - 1, v);
    std::uint64_t digits = 0;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    exponent = std::atoi(p + 1);
    return digits;
}

// Whether digits x 10^scale reads back as v.
bool ReadsBack(std::uint64_t digits, int scale, float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%llue%d", static_cast<unsigned long long>(digits), scale);
    return std::strtof(buf, nullptr) == v;
}

}  // namespace

// The fewest significant digits that read back as the same float (of those, the nearest to
// it), written in fixed or scientific notation, whichever is shorter (fixed on a tie); fixed
// whole numbers are written exactly. The C library's correctly rounded printf and strtof do
// the arithmetic, which the browser build's library has as well, so both builds write the
// same bytes.
std::string FloatToShortest(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    const float a = std::fabs(v);
    std::uint64_t digits = 0;
    int scale = 0;  // the value is digits x 10^scale
    for (int d = 1; d <= 9; ++d) {
        int exponent = 0;
        const std::uint64_t nearest = RoundedDigits(a, d, exponent);
        const int s = exponent - d + 1;
        // The nearest d-digit number can fall just outside the values that read back as `a`
        // (next to a power of two) while its neighbour is inside.
        const std::uint64_t tries[] = {nearest, nearest - 1, nearest + 1};
        bool found = false;
        for (std::uint64_t t : tries) {
            if (t != 0 && ReadsBack(t, s, a)) {
                digits = t, scale = s, found = true;
                break;
            }
        }
        if (found) break;
    }
    while (digits % 10 == 0) digits /= 10, ++scale;
    const std::string text = std::to_string(digits);
    const int n = static_cast<int>(text.size());
    const int exponent = scale + n - 1;  // of the first digit

    std::string sci = text.substr(0, 1);
    if (n > 1) sci += "." + text.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    sci += e;

    std::string fixed;
    if (scale >= 0) {
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(a));
        fixed = whole;
    } else if (exponent >= 0) {
        fixed = text.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                text.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + text;
    }
    const std::string& shorter = fixed.size() <= sci.size() ? fixed : sci;
    return v < 0 ? "-" + shorter : shorter;
}

namespace {

// Decimal text only, as the game writes it: no spaces, no '+', no hexadecimal.
template <class T, class Read>
bool ParseDecimal(std::string_view text, T& out, Read read) {
    if (text.empty() || text.size() > 64 || text.front() == '+' ||
        std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    char buf[72];
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    const T value = read(buf, &end);
    if (end != buf + text.size()) return false;
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseFloat(std::string_view text, float& out) {
    return ParseDecimal(text, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

bool ParseDouble(std::string_view text, double& out) {
    return ParseDecimal(text, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace eng
