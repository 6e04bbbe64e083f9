#include "game/profile/GameInfosJson.h"

#include <vector>

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Numbers.h"
#include "game/profile/GameInfosFields.h"
#include "game/profile/JsonObjectText.h"

namespace GameInfosJson {

using Json = nlohmann::ordered_json;

// Leaves the object open, so the caller decides what else goes into it; ToText closes it with
// Finish.
void AppendFields(JsonObjectText& out, const GameInfos& infos) {
    for (const GameInfosField& f : kGameInfosFields) {
        std::visit(
            [&](auto member) {
                const auto& v = infos.*member;
                using V = std::remove_cvref_t<decltype(v)>;
                // Just the branch that fits the member's type is compiled. The last else is left
                // with BoolArray, so a new type in GameInfosField::Member needs a branch of its
                // own before it.
                if constexpr (std::is_same_v<V, std::int32_t>)
                    out.Int(f.name, v);
                else if constexpr (std::is_same_v<V, float>)
                    out.Float(f.name, v);
                else if constexpr (std::is_same_v<V, OptString>)
                    out.String(f.name, v);
                else if constexpr (std::is_same_v<V, IntArray>)
                    out.Ints(f.name, v);
                else
                    out.Bools(f.name, v);
            },
            f.member);
    }
}

std::string ToText(const GameInfos& infos) {
    JsonObjectText out;
    AppendFields(out, infos);
    return out.Finish();
}

namespace {

std::optional<std::int32_t> AsInt32(const Json& j) {
    // The library holds a non-negative integer in the text as unsigned, and is_number_integer is
    // true for it as well, so this test must come first: 18446744073709551615 read as int64 would
    // become -1 and pass. Here 2147483647 is accepted and 2147483648 refused.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    // A number written with a fraction or exponent, 1.0 included, is held as floating point and
    // ends up here.
    return std::nullopt;
}

// The number's own text read as a float: going through double first could round twice.
// The library keeps only the double, but its shortest text for a number given with up to
// fifteen digits is those digits, so this reads what the user wrote.
std::optional<float> AsFloat(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const std::string text = j.dump();
    float f = 0;
    if (!eng::ParseFloat(text, f)) return std::nullopt;
    return f;
}

// Thrown from the parser's callback to stop at the first key that makes the text no record.
struct Refused {
    std::string why;
};

// The library's message without its "[json.exception.parse_error.101]" tag.
std::string Untagged(const char* what) {
    std::string_view w = what;
    if (w.starts_with("[json.exception.")) {
        const auto close = w.find("] ");
        if (close != std::string_view::npos) w.remove_prefix(close + 2);
    }
    return std::string(w);
}

}  // namespace

std::optional<GameInfos> FromText(std::string_view text, const GameInfos& defaults, std::string& error) {
    Json doc;
    // Checked while parsing, so the document never holds more than the record's fields: a key
    // that is unknown or given twice (which one would win is not something a save should
    // depend on), or an object or nested array where a value belongs, ends the parse there.
    // Text of any size is then read in linear time.
    std::vector<bool> seen(kGameInfosFields.size());
    std::string field;
    const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        if (event == E::key && depth == 1) {
            field = parsed.get<std::string>();
            const int index = FindGameInfosField(field);
            if (index < 0)
                throw Refused{"unknown field \"" + (field.size() > 64 ? field.substr(0, 64) + "..." : field) +
                              "\""};
            if (seen[static_cast<std::size_t>(index)])
                throw Refused{"field \"" + field + "\" is given twice"};
            seen[static_cast<std::size_t>(index)] = true;
        } else if ((event == E::object_start && depth > 0) || (event == E::array_start && depth > 1)) {
            if (field.empty()) throw Refused{"expected a JSON object of saved fields"};
            throw Refused{
                "field \"" + field + "\": " +
                (event == E::object_start ? "an object is no saved value" : "an array inside an array")};
        } else if (event == E::array_start && depth == 1 && field.empty()) {
            throw Refused{"expected a JSON object of saved fields"};
        }
        return true;
    };
    try {
        doc = Json::parse(text.begin(), text.end(), check);
    } catch (const Refused& r) {
        error = r.why;
        return std::nullopt;
    } catch (const Json::parse_error& e) {
        error = "not valid JSON: " + Untagged(e.what());
        return std::nullopt;
    } catch (const Json::exception& e) {
        // A number past a double's range, text that is not UTF-8...: the text is not a record.
        error = "not usable JSON: " + Untagged(e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "expected a JSON object of saved fields";
        return std::nullopt;
    }
    GameInfos infos = defaults;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        const int index = FindGameInfosField(key);
        const GameInfosField& f = kGameInfosFields[static_cast<std::size_t>(index)];
        std::string problem;
        std::visit(
            [&](auto member) {
                auto& out = infos.*member;
                using V = std::remove_cvref_t<decltype(out)>;
                if constexpr (std::is_same_v<V, std::int32_t>) {
                    if (auto v = AsInt32(value))
                        out = *v;
                    else
                        problem = "expected a whole number that fits 32 bits";
                } else if constexpr (std::is_same_v<V, float>) {
                    if (auto v = AsFloat(value))
                        out = *v;
                    else
                        problem = "expected a number in single-precision range";
                } else if constexpr (std::is_same_v<V, OptString>) {
                    if (value.is_string())
                        out = value.template get<std::string>();
                    else
                        problem = "expected a string";
                } else {
                    constexpr bool isInt = std::is_same_v<V, IntArray>;
                    if (!value.is_array() || value.size() != f.length) {
                        problem = "expected an array of " + std::to_string(f.length) +
                                  (isInt ? " whole numbers" : " booleans");
                        return;
                    }
                    using Elem = typename V::element_type;
                    auto arr = std::make_shared<Elem>();
                    for (std::size_t i = 0; i < value.size() && problem.empty(); ++i) {
                        const Json& e = value[i];
                        if constexpr (isInt) {
                            if (auto v = AsInt32(e))
                                arr->push_back(*v);
                            else
                                problem = "item " + std::to_string(i) + " is not a 32-bit whole number";
                        } else {
                            if (e.is_boolean())
                                arr->push_back(e.template get<bool>());
                            else
                                problem = "item " + std::to_string(i) + " is not true or false";
                        }
                    }
                    out = std::move(arr);
                }
            },
            f.member);
        if (!problem.empty()) {
            error = "field \"" + key + "\": " + problem;
            return std::nullopt;
        }
    }
    return infos;
}

}  // namespace GameInfosJson
