/*
 * Reads a level's JSON into a LevelData and stops at the first problem, reported as source, field
 * and reason. LoadLevel builds the path and calls LoadFile, which hands the text to Parse;
 * ReadLevel, ReadWage and ReadEnemy then walk down the tree, each wrapping its object in a Fields.
 * They share one optional Failure by reference: once it is set, keyed reads return nothing and the
 * loops end. Parse moves the data into its result only when no failure came back, so a half-filled
 * level never gets out.
 */
#include "game/level/LevelData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The first problem found, with the field it was found at ("wages[2].enemies[0].kind").
struct Failure {
    std::string field;
    std::string problem;
};

std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        // The parser holds 2.0 as a float, so it is named fractional here and Integer refuses it.
        case json::value_t::number_float:
            return "a fractional number";
        default:
            return "a whole number";
    }
}

// Keeps a value from the file short and on one line in a message: control characters turn into
// '?', and anything past 40 bytes is cut and marked with "...".
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
    if (s.size() > 40) out += "...";
    return out + "\"";
}

// %g drops trailing zeros and keeps six significant digits, so a bound of 100 prints as "100" and
// 1e6 as "1e+06".
std::string FormatNumber(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

// Walks one JSON object, remembering where it is for the messages.
class Fields {
public:
    Fields(const json& obj, std::string path, std::optional<Failure>& failure)
        : obj_(obj), path_(std::move(path)), failure_(failure) {}

    bool failed() const { return failure_.has_value(); }

    // The root has an empty path, so its keys stand bare ("level"), while deeper ones are joined
    // with a dot ("wages[2].wageName").
    std::string At(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    // Later problems are ignored, so the message names the first cause and not something that
    // followed from it.
    void Fail(std::string field, std::string problem) {
        if (!failure_) failure_ = Failure{std::move(field), std::move(problem)};
    }

    // Every key must be one we know: a misspelt override would otherwise vanish silently.
    void OnlyKeys(std::initializer_list<std::string_view> known) {
        for (auto it = obj_.begin(); it != obj_.end() && !failed(); ++it) {
            bool ok = false;
            for (std::string_view k : known) ok = ok || it.key() == k;
            if (!ok) Fail(At(it.key()), "unknown field");
        }
    }

    // An absent optional key gives a null pointer and no failure. A key that holds JSON null is
    // found, so it fails the caller's type check instead of counting as absent.
    const json* Find(std::string_view key, bool required) {
        auto it = obj_.find(key);
        if (it == obj_.end()) {
            if (required) Fail(At(key), "missing");
            return nullptr;
        }
        return &*it;
    }

    std::optional<float> Number(std::string_view key, bool required, double lo, double hi) {
        const json* v = Find(key, required);
        if (!v || failed()) return std::nullopt;
        // The comma reports the problem first and then yields the empty result; the other readers
        // use the same shape.
        if (!v->is_number()) return Wrong(key, "a number", *v), std::nullopt;
        const double d = v->get<double>();
        // Both bounds are inclusive. NaN compares false with either of them, so finiteness has to
        // be asked separately.
        if (!std::isfinite(d) || d < lo || d > hi)
            return Fail(At(key),
                        FormatNumber(d) + " is outside " + FormatNumber(lo) + " to " + FormatNumber(hi)),
                   std::nullopt;
        return static_cast<float>(d);
    }

    // Takes the value and its full path, because an array element has no key to look up; the keyed
    // overload ends here too.
    std::optional<int> Integer(const json& v, const std::string& field, long long lo, long long hi) {
        if (!v.is_number_integer())
            return Fail(field, "expected a whole number, found " + Describe(v)), std::nullopt;
        // Non-negative whole numbers are held unsigned and may not fit a signed one.
        constexpr auto kLongMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
        // The cap keeps a huge value from turning negative in the cast: 18446744073709551615
        // becomes 9223372036854775807, which then fails the upper bound, and the message shows the
        // capped number.
        const long long n = v.is_number_unsigned()
                                ? static_cast<long long>(std::min(v.get<unsigned long long>(), kLongMax))
                                : v.get<long long>();
        if (n < lo || n > hi)
            return Fail(field, std::to_string(n) + " is outside " + std::to_string(lo) + " to " +
                                   std::to_string(hi)),
                   std::nullopt;
        // Narrows from long long, so the value survives only while callers pass bounds that fit an
        // int.
        return static_cast<int>(n);
    }

    std::optional<int> Integer(std::string_view key, bool required, long long lo, long long hi) {
        const json* v = Find(key, required);
        if (!v || failed()) return std::nullopt;
        return Integer(*v, At(key), lo, hi);
    }

    std::optional<std::string> String(std::string_view key, bool required, std::size_t maxLength) {
        const json* v = Find(key, required);
        if (!v || failed()) return std::nullopt;
        if (!v->is_string()) return Wrong(key, "a string", *v), std::nullopt;
        const auto& s = v->get_ref<const std::string&>();
        if (s.size() > maxLength)
            return Fail(At(key), "longer than " + std::to_string(maxLength) + " characters"), std::nullopt;
        return s;
    }

    // The result points into the parsed document and is valid only as long as that lives. Both
    // size limits are inclusive.
    const json* Array(std::string_view key, bool required, std::size_t minSize, std::size_t maxSize) {
        const json* v = Find(key, required);
        if (!v || failed()) return nullptr;
        if (!v->is_array()) return Wrong(key, "an array", *v), nullptr;
        if (v->size() < minSize)
            return Fail(At(key),
                        minSize == 1 ? "is empty" : "has fewer than " + std::to_string(minSize) + " entries"),
                   nullptr;
        if (v->size() > maxSize)
            return Fail(At(key), "has more than " + std::to_string(maxSize) + " entries"), nullptr;
        return v;
    }

private:
    void Wrong(std::string_view key, const char* expected, const json& found) {
        Fail(At(key), std::string("expected ") + expected + ", found " + Describe(found));
    }

    // Held by reference, as is the failure, so a Fields must not outlive the document or the
    // reader that owns the Failure.
    const json& obj_;
    std::string path_;
    std::optional<Failure>& failure_;
};

std::string Indexed(const std::string& field, std::size_t i) { return field + "[" + std::to_string(i) + "]"; }

void ReadEnemy(const json& v, const std::string& path, LevelData::Enemy& out,
               std::optional<Failure>& failure) {
    if (!v.is_object()) {
        // Written directly, since Fields needs an object to work on. Nothing earlier is
        // overwritten, because the calling loop only goes on while no failure is set.
        failure = Failure{path, "expected an object, found " + Describe(v)};
        return;
    }
    Fields f(v, path, failure);
    // A field read below must be listed here as well, or files that use it are refused as having
    // an unknown field.
    f.OnlyKeys({"kind", "posX", "posY", "health", "speed", "exp", "coins", "difficult"});
    if (auto kind = f.String("kind", true, 64)) {
        if (auto k = LevelData::ParseKind(*kind)) {
            out.kind = *k;
        } else {
            std::string known;
            for (auto name : LevelData::kEnemyKindNames)
                known += (known.empty() ? "" : ", ") + std::string(name);
            f.Fail(f.At("kind"), "unknown enemy kind " + Quoted(*kind) + " (known: " + known + ")");
        }
    }
    if (auto x = f.Number("posX", true, -100, 100)) out.posX = *x;
    // Stored as the optional itself, like the overrides below, so a value left out stays distinct
    // from a given 0.
    out.posY = f.Number("posY", false, -50, 50);
    out.health = f.Number("health", false, 1e-3, 1e6);
    out.speed = f.Number("speed", false, 0, 100);
    out.exp = f.Number("exp", false, 0, 1e6);
    // An empty list counts as given and stores an empty vector; a missing key leaves `out.coins`
    // untouched.
    if (const json* coins = f.Array("coins", false, 0, 3)) {
        std::vector<int> drops;
        for (std::size_t i = 0; i < coins->size() && !f.failed(); ++i)
            if (auto n = f.Integer((*coins)[i], Indexed(f.At("coins"), i), 0, 100)) drops.push_back(*n);
        out.coins = std::move(drops);
    }
    out.difficult = f.Integer("difficult", false, 0, 3);
}

void ReadWage(const json& v, const std::string& path, LevelData::Wage& out, std::optional<Failure>& failure) {
    if (!v.is_object()) {
        failure = Failure{path, "expected an object, found " + Describe(v)};
        return;
    }
    Fields f(v, path, failure);
    f.OnlyKeys({"wageName", "enemies"});
    if (auto name = f.String("wageName", true, 64)) out.wageName = *name;
    // An empty wave would never report itself beaten and the level could not be won.
    const json* enemies = f.Array("enemies", true, 1, LevelData::kMaxEnemiesPerWage);
    if (!enemies || f.failed()) return;
    out.enemies.resize(enemies->size());
    for (std::size_t i = 0; i < enemies->size() && !failure; ++i)
        ReadEnemy((*enemies)[i], Indexed(f.At("enemies"), i), out.enemies[i], failure);
}

std::optional<Failure> ReadLevel(const json& root, LevelData& out) {
    std::optional<Failure> failure;
    if (!root.is_object()) return Failure{"(top level)", "expected an object, found " + Describe(root)};
    Fields f(root, "", failure);
    f.OnlyKeys({"note", "level", "levelDifficulty", "wages", "supplyWages"});
    // Read only for its checks: the text is dropped, but it must still be a string within the
    // limit.
    f.String("note", false, 4096);
    if (auto n = f.Integer("level", true, 1, LevelData::kMaxLevel)) out.level = *n;
    if (auto d = f.Number("levelDifficulty", true, 0.01, 1000)) out.levelDifficulty = *d;
    const json* wages = f.Array("wages", true, 1, LevelData::kMaxWages);
    if (!wages || failure) return failure;
    out.wages.resize(wages->size());
    for (std::size_t i = 0; i < wages->size() && !failure; ++i)
        ReadWage((*wages)[i], Indexed("wages", i), out.wages[i], failure);
    if (failure) return failure;

    // Read after the waves, since their number bounds both the length of this list and its
    // entries. With 3 waves, [] and [1, 3] pass, while [0] and [4] fail.
    const json* supply = f.Array("supplyWages", true, 0, out.wages.size());
    if (!supply || failure) return failure;
    const auto waveCount = static_cast<long long>(out.wages.size());
    for (std::size_t i = 0; i < supply->size() && !failure; ++i) {
        const std::string field = Indexed("supplyWages", i);
        // The pig comes when this many waves are beaten; 0 or more than there are never happens.
        auto n = f.Integer((*supply)[i], field, 1, waveCount);
        if (!n) break;
        // Compares with the entries kept so far; a repeat is still pushed, but the failure ends
        // the loop and the data is dropped.
        for (int earlier : out.supplyWages)
            if (earlier == *n) f.Fail(field, std::to_string(*n) + " is listed twice");
        out.supplyWages.push_back(*n);
    }
    return failure;
}

LevelData::Loaded Failed(std::string_view source, std::string_view field, std::string_view problem) {
    LevelData::Loaded r;
    r.error = std::string(source) + ": " + std::string(field) + ": " + std::string(problem);
    return r;
}

}  // namespace

// The index in the name table is cast straight to the enum, so the table and the enumerators must
// keep the same order. The match is exact, including case.
std::optional<LevelData::EnemyKind> LevelData::ParseKind(std::string_view name) {
    for (std::size_t i = 0; i < kEnemyKindNames.size(); ++i)
        if (kEnemyKindNames[i] == name) return static_cast<EnemyKind>(i);
    return std::nullopt;
}

int LevelData::CountedEnemies(const Wage& wage) {
    int n = 0;
    // A siegeTower counts as two, so a wave of one tower and two other enemies gives 4.
    for (const Enemy& e : wage.enemies) n += e.kind == EnemyKind::siegeTower ? 2 : 1;
    return n;
}

LevelData::Loaded LevelData::Parse(std::string_view text, std::string_view source) {
    json root;
    try {
        // Only the parse sits in the try: the readers test a value's type before they convert it
        // and report through Failure instead.
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // The library's own tag ("[json.exception.parse_error.101] ") says nothing to a designer.
        std::string_view why = e.what();
        if (auto tag = why.find("] "); why.starts_with("[json.") && tag != std::string_view::npos)
            why.remove_prefix(tag + 2);
        return Failed(source, "(file)", "not valid JSON: " + std::string(why));
    }
    LevelData data;
    if (auto failure = ReadLevel(root, data)) return Failed(source, failure->field, failure->problem);
    Loaded r;
    r.level = std::move(data);
    return r;
}

LevelData::Loaded LevelData::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(path, "(file)", "cannot be opened");
    std::string text;
    char buf[16384];
    // A short last block makes read() fail although bytes arrived, so gcount() keeps the loop
    // going once more to append them; the next read gives 0 and ends it.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so an oversized file is given up at most one block past the
        // limit instead of being read whole.
        if (text.size() > kMaxFileBytes)
            return Failed(path, "(file)", "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    // Reaching the end sets the eof and fail bits but not bad, so this catches real read errors
    // only.
    if (in.bad()) return Failed(path, "(file)", "could not be read");
    return Parse(text, path);
}

std::string LevelData::PathForLevel(int level, const std::string& contentDir) {
    char name[32];
    // Pads to two digits: level 7 gives "level-07.json".
    std::snprintf(name, sizeof name, "level-%02d.json", level);
    return contentDir + "/levels/" + name;
}

LevelData::Loaded LevelData::LoadLevel(int level, const std::string& contentDir) {
    const std::string path = PathForLevel(level, contentDir);
    // Refused before the disk is touched; the path is built first only because the message needs
    // it.
    if (level < 1 || level > kMaxLevel)
        return Failed(path, "(file)", "there is no map level " + std::to_string(level));
    Loaded r = LoadFile(path);
    // A failed load has no level and passes through with its own error. Otherwise the number
    // inside must match the one asked for, so a copied file that kept its old number is refused.
    if (r.level && r.level->level != level)
        return Failed(
            path, "level",
            "says " + std::to_string(r.level->level) + " in the file of level " + std::to_string(level));
    return r;
}
