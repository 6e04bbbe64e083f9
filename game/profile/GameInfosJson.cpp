#include "game/profile/GameInfosJson.h"

#include <algorithm>
#include <vector>

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Numbers.h"
#include "game/profile/GameInfosFields.h"
#include "game/profile/JsonObjectText.h"

namespace GameInfosJson {

using Json = nlohmann::ordered_json;

void AppendFields(JsonObjectText& out, const GameInfos& infos) {
    for (const GameInfosField& f : kGameInfosFields) {
        std::visit(
            [&](auto member) {
                const auto& v = infos.*member;
                using V = std::remove_cvref_t<decltype(v)>;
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

}  // namespace

std::optional<GameInfos> FromText(std::string_view text, const GameInfos& defaults, std::string& error) {
    Json doc;
    // A key given twice is an error, as other JSON readers of ours treat it: which one would win
    // is not something a save should depend on.
    std::vector<std::vector<std::string>> seen;
    std::string duplicate;
    const Json::parser_callback_t noDuplicates = [&](int depth, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        if (event == E::object_start)
            seen.resize(static_cast<std::size_t>(depth) + 2), seen[depth + 1].clear();
        if (event == E::key && duplicate.empty()) {
            auto& keys = seen[static_cast<std::size_t>(depth)];
            const std::string key = parsed.get<std::string>();
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) duplicate = key;
            keys.push_back(key);
        }
        return true;
    };
    try {
        doc = Json::parse(text.begin(), text.end(), noDuplicates);
    } catch (const Json::parse_error& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!duplicate.empty()) {
        error = "field \"" + duplicate + "\" is given twice";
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
        if (index < 0) {
            error = "unknown field \"" + key + "\"";
            return std::nullopt;
        }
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
