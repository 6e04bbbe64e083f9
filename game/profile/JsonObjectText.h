#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/profile/GameInfos.h"

// Writes one flat JSON object, a field per line, in the order the fields are added. Floats
// come out as the shortest text that reads back as the same single-precision value ("0.1",
// "6"), which a general JSON library cannot do because it widens them to double first.
class JsonObjectText {
public:
    void Int(std::string_view name, std::int64_t value);
    void Float(std::string_view name, float value);  // NaN and infinities become null
    void String(std::string_view name, const OptString& value);
    void Ints(std::string_view name, const IntArray& values);
    void Bools(std::string_view name, const BoolArray& values);
    // The object, with a final newline.
    std::string Finish() const;

    static std::string FloatText(float value);
    static std::string Quoted(std::string_view text);

private:
    void Name(std::string_view name);
    std::string body_;
};
