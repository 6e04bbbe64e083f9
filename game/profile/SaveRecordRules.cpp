/*
 * Judges a game record field by field. One check covers what a save file can hold, meaning text
 * encoding and total size, and the save code runs it before encoding. The other two work on game
 * limits: one reports the first value out of bounds, the other repairs the record and lists what
 * it changed. Both use the same tables of ranges and item names, so an entry added there reaches
 * both, while volumes, experience and stars are handled separately in each and must be kept in
 * step by hand.
 */
#include "game/profile/SaveRecordRules.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/profile/Constants.h"
#include "game/profile/GameInfosFields.h"
#include "game/profile/NrbfReader.h"
#include "game/profile/SaveLoadSystem.h"

namespace {

constexpr std::string_view kPets[] = {"HECKY", "MOUSE", "GECKO", "TURTY", "GORI", "GORIG"};

// Both ends are allowed values, and `min` must not exceed `max`, as std::clamp requires. The
// member pointer lets one loop read or write the field in whichever record it is given.
struct IntRange {
    std::int32_t GameInfos::*member;
    const char* name;
    int min, max;
};

// The whole-number fields with the range the shops, the battles and the map keep them in.
std::vector<IntRange> IntRanges(const Constants& c) {
    // Built on each call because some upper ends come from `c`: comboAttack, for one, runs from 2
    // to the number of entries in ATTACKS_PRICE.
    return {
        {&GameInfos::level, "level", 1, c.KNIGHT_MAX_LEVEL},
        {&GameInfos::totalCoins, "totalCoins", 0, c.MAX_COINS},
        {&GameInfos::mapLevel, "mapLevel", 1, c.MAX_MAP_LEVEL},
        {&GameInfos::damageLevel, "damageLevel", 0, 10},
        {&GameInfos::healthLevel, "healthLevel", 0, 10},
        {&GameInfos::energyLevel, "energyLevel", 0, 10},
        {&GameInfos::defenseLevel, "defenseLevel", 0, 10},
        {&GameInfos::speedLevel, "speedLevel", 0, 10},
        {&GameInfos::expLevel, "expLevel", 0, 10},
        {&GameInfos::comboAttack, "comboAttack", 2, static_cast<int>(c.ATTACKS_PRICE.size())},
        {&GameInfos::skill1Level, "skill1Level", 0, 10},
        {&GameInfos::speedBoostLevel, "speedBoostLevel", 0, 10},
        {&GameInfos::skill2Level, "skill2Level", 0, 10},
        {&GameInfos::defenseBoostLevel, "defenseBoostLevel", 0, 10},
        {&GameInfos::skill3Level, "skill3Level", 0, 10},
        {&GameInfos::finalLevel, "finalLevel", 0, 10},
    };
}

struct KeyRule {
    OptString GameInfos::*member;
    const char* name;
    bool noneAllowed;  // "N.A" is a valid value
};
constexpr KeyRule kKeys[] = {
    {&GameInfos::pet, "pet", true},       {&GameInfos::sword, "sword", false},
    {&GameInfos::helmet, "helmet", true}, {&GameInfos::armor, "armor", true},
    {&GameInfos::boot, "boot", true},     {&GameInfos::glove, "glove", true},
};

// An item is known when its price table has the key; pets are looked up in the list above. Gloves
// are the fall-through, so a new entry in kKeys needs its own branch here.
bool KnownKey(const Constants& c, std::string_view field, std::string_view key) {
    if (field == "pet") return std::find(std::begin(kPets), std::end(kPets), key) != std::end(kPets);
    const Constants::IntTable& t = field == "sword"    ? c.SWORDS_PRICE
                                   : field == "helmet" ? c.HELMETS_PRICE
                                   : field == "armor"  ? c.ARMORS_PRICE
                                   : field == "boot"   ? c.BOOTS_PRICE
                                                       : c.GLOVES_PRICE;
    return t.find(key) != t.end();
}

// An absent value passes, so a caller that gets false may dereference `v`.
bool ValidKey(const Constants& c, const KeyRule& k, const OptString& v) {
    if (!v) return true;  // absent: the profile takes the default
    if (k.noneAllowed && *v == "N.A") return true;
    return KnownKey(c, k.name, *v);
}

// Counts bytes: a 50-byte name shows its first 40 and an ellipsis, which keeps messages short.
std::string Quoted(const std::string& s) { return "\"" + (s.size() > 40 ? s.substr(0, 40) + "…" : s) + "\""; }

}  // namespace

namespace SaveRecordRules {

std::string WhyUnreadable(const GameInfos& infos) {
    // The record's fixed part (header, member names, numbers, 75 stars) is well under 2 KiB;
    // the rest is the strings and arrays, counted at their size in the file.
    std::size_t total = 2048;
    // Kept only to name the biggest field if the total is too large; on a tie the first one stays.
    std::size_t largest = 0;
    std::string_view largestName;
    for (const GameInfosField& f : kGameInfosFields) {
        std::size_t size = 0;
        std::string problem;
        // The field table holds member pointers of several types, so each kind is sized in its own
        // branch. The return leaves only the lambda, and an absent string adds nothing. Plain
        // numbers also stay at 0, being part of the fixed 2048.
        std::visit(
            [&](auto member) {
                const auto& v = infos.*member;
                using V = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<V, OptString>) {
                    if (!v) return;
                    // Ten bytes cover a string record's overhead: one for the record type, four
                    // for the id and up to five for the length prefix.
                    size = v->size() + 10;
                    if (!nrbf::IsValidUtf8(*v)) problem = "is not UTF-8 text";
                } else if constexpr (std::is_same_v<V, IntArray>) {
                    // Record type, id, count and element type take 1 + 4 + 4 + 1 = 10 bytes, then
                    // each number takes four: 75 numbers make 310.
                    if (v) size = v->size() * 4 + 10;
                } else if constexpr (std::is_same_v<V, BoolArray>) {
                    if (v) size = v->size() + 10;
                }
            },
            f.member);
        if (!problem.empty()) return "field \"" + std::string(f.name) + "\" " + problem;
        total += size;
        if (size > largest) largest = size, largestName = f.name;
    }
    if (total > SaveLoadSystem::kMaxFileSize)
        return "field \"" + std::string(largestName) + "\" is too long: the save would pass the " +
               std::to_string(SaveLoadSystem::kMaxFileSize) + "-byte limit of a save file";
    return {};
}

// Stops at the first fault; empty text means that every check passed.
std::string WhyOutOfRange(const GameInfos& infos, const Constants& c) {
    for (const IntRange& r : IntRanges(c)) {
        const int v = infos.*r.member;
        if (v < r.min || v > r.max)
            return "field \"" + std::string(r.name) + "\": " + std::to_string(v) + " is outside " +
                   std::to_string(r.min) + ".." + std::to_string(r.max);
    }
    for (auto [member, name] :
         {std::pair{&GameInfos::sfxVolume, "sfxVolume"}, std::pair{&GameInfos::musicVolume, "musicVolume"}}) {
        const float v = infos.*member;
        // Written as a negated in-range test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(v >= 0 && v <= 1)) return "field \"" + std::string(name) + "\": a volume is from 0 to 1";
    }
    // The first test refuses negatives and NaN, the second infinity.
    if (!(infos.exp >= 0) || !std::isfinite(infos.exp))
        return "field \"exp\": experience is a number from 0 up";
    if (infos.levelStars)
        for (std::size_t i = 0; i < infos.levelStars->size(); ++i) {
            const int s = (*infos.levelStars)[i];
            if (s < 0 || s > 3)
                return "field \"levelStars\": item " + std::to_string(i) + " is " + std::to_string(s) +
                       "; a level has 0 to 3 stars";
        }
    for (const KeyRule& k : kKeys)
        if (!ValidKey(c, k, infos.*k.member))
            return "field \"" + std::string(k.name) + "\": " + Quoted(*(infos.*k.member)) +
                   " is no item the game knows" + (k.noneAllowed ? " (\"N.A\" for none)" : "");
    return {};
}

// Brings the record within the limits WhyOutOfRange checks and returns one line per change, so an
// empty list means nothing was altered. Level 0, for example, becomes 1 and is listed as "level 0
// -> 1".
std::vector<std::string> Clamp(GameInfos& infos, const Constants& c) {
    std::vector<std::string> changes;
    for (const IntRange& r : IntRanges(c)) {
        int& v = infos.*r.member;
        const int used = std::clamp(v, r.min, r.max);
        if (used != v)
            changes.push_back(std::string(r.name) + " " + std::to_string(v) + " -> " + std::to_string(used));
        v = used;
    }
    for (auto [member, name] :
         {std::pair{&GameInfos::sfxVolume, "sfxVolume"}, std::pair{&GameInfos::musicVolume, "musicVolume"}}) {
        float& v = infos.*member;
        // std::clamp would hand NaN back unchanged, so NaN gets a middle value instead. It
        // compares unequal to everything, so the change is listed as well.
        const float used = std::isnan(v) ? 0.5f : std::clamp(v, 0.0f, 1.0f);
        if (used != v) changes.push_back(std::string(name) + " -> " + std::to_string(used));
        v = used;
    }
    if (!(infos.exp >= 0) || !std::isfinite(infos.exp)) {
        changes.push_back("exp -> 0");
        infos.exp = 0;
    }
    if (infos.levelStars)
        for (std::int32_t& s : *infos.levelStars)
            if (s < 0 || s > 3) {
                // The text shows the old value, so it is built before `s` changes: a 5 gives
                // "levelStars item 5 -> 3".
                changes.push_back("levelStars item " + std::to_string(s) + " -> " +
                                  std::to_string(std::clamp(s, 0, 3)));
                s = std::clamp(s, 0, 3);
            }
    for (const KeyRule& k : kKeys) {
        OptString& v = infos.*k.member;
        if (ValidKey(c, k, v)) continue;
        // The sword is the one slot in kKeys that may not be "N.A", so it falls back to a named
        // item.
        const std::string used = k.noneAllowed ? "N.A" : "SWORD1";
        changes.push_back(std::string(k.name) + " " + Quoted(*v) + " -> \"" + used + "\"");
        v = used;
    }
    return changes;
}

}  // namespace SaveRecordRules
