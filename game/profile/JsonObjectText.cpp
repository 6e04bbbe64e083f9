/*
 * Builds the text of a flat JSON object piece by piece in one string, body_. Each typed adder
 * first calls Name, which writes the separator, the quoted key and the colon, and then appends its
 * value. Finish puts the braces around a copy, so it leaves body_ as it was. Keys are not checked
 * for duplicates: adding a name twice writes it twice.
 */
#include "game/profile/JsonObjectText.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Numbers.h"

std::string JsonObjectText::FloatText(float value) {
    if (!std::isfinite(value)) return "null";
    return eng::FloatToShortest(value);
}

std::string JsonObjectText::Quoted(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would pass
        // the c < 0x20 test below and be escaped one by one instead of copied.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;  // strings from a save are checked UTF-8 already
                }
        }
    }
    return out + "\"";
}

void JsonObjectText::Name(std::string_view name) {
    // An empty body_ marks the first field. The comma goes in front of each later one, so none
    // trails after the last.
    body_ += body_.empty() ? "  " : ",\n  ";
    body_ += Quoted(name);
    body_ += ": ";
}

void JsonObjectText::Int(std::string_view name, std::int64_t value) {
    Name(name);
    body_ += std::to_string(value);
}

void JsonObjectText::Float(std::string_view name, float value) {
    Name(name);
    body_ += FloatText(value);
}

void JsonObjectText::String(std::string_view name, const OptString& value) {
    Name(name);
    body_ += value ? Quoted(*value) : "null";
}

void JsonObjectText::Ints(std::string_view name, const IntArray& values) {
    Name(name);
    if (!values) {
        body_ += "null";
        return;
    }
    // A present but empty array gives "[]", which keeps it apart from an absent one.
    body_ += "[";
    for (std::size_t i = 0; i < values->size(); ++i) body_ += (i ? ", " : "") + std::to_string((*values)[i]);
    body_ += "]";
}

void JsonObjectText::Bools(std::string_view name, const BoolArray& values) {
    Name(name);
    if (!values) {
        body_ += "null";
        return;
    }
    body_ += "[";
    for (std::size_t i = 0; i < values->size(); ++i) {
        if (i) body_ += ", ";
        body_ += (*values)[i] ? "true" : "false";
    }
    body_ += "]";
}

std::string JsonObjectText::Finish() const { return "{\n" + body_ + (body_.empty() ? "}\n" : "\n}\n"); }
