/*
 * Builds the saved-game record and compares two records by value. The constructor takes each
 * argument into the member of the same name. SameValues walks kGameInfosFields, whose entries hold
 * a member pointer in a variant, so one generic lambda can pick the comparison that suits the
 * field's type; arrays go through SameArray. A member that the table does not list takes no part
 * in the comparison.
 */
#include "game/profile/GameInfos.h"

#include <type_traits>
#include <utility>

#include "engine/core/StdCompat.h"
#include "game/profile/GameInfosFields.h"

// Arguments are positional and neighbours often share a type, so two swapped levels still compile.
// Strings and array pointers arrive by value and are moved on: a caller that keeps its own pointer
// to an array goes on sharing that array with the record.
GameInfos::GameInfos(std::int32_t level, std::int32_t totalCoins, std::int32_t mapLevel, IntArray levelStars,
                     float sfxVolume, float musicVolume, std::int32_t damageLevel, std::int32_t healthLevel,
                     std::int32_t energyLevel, std::int32_t defenseLevel, std::int32_t speedLevel,
                     std::int32_t expLevel, float exp, std::int32_t comboAttack, BoolArray isSkillUnlockeds,
                     std::int32_t skill1Level, std::int32_t speedBoostLevel, std::int32_t skill2Level,
                     std::int32_t defenseBoostLevel, std::int32_t skill3Level, std::int32_t finalLevel,
                     BoolArray isPetUnlockeds, OptString pet, BoolArray isSwordUnlockeds, OptString sword,
                     BoolArray isHelmetUnlockeds, OptString helmet, BoolArray isArmorUnlockeds,
                     OptString armor, BoolArray isBootUnlockeds, OptString boot, BoolArray isGloveUnlockeds,
                     OptString glove)
    : level(level),
      totalCoins(totalCoins),
      mapLevel(mapLevel),
      levelStars(std::move(levelStars)),
      sfxVolume(sfxVolume),
      musicVolume(musicVolume),
      damageLevel(damageLevel),
      healthLevel(healthLevel),
      energyLevel(energyLevel),
      defenseLevel(defenseLevel),
      speedLevel(speedLevel),
      expLevel(expLevel),
      exp(exp),
      comboAttack(comboAttack),
      isSkillUnlockeds(std::move(isSkillUnlockeds)),
      skill1Level(skill1Level),
      speedBoostLevel(speedBoostLevel),
      skill2Level(skill2Level),
      defenseBoostLevel(defenseBoostLevel),
      skill3Level(skill3Level),
      finalLevel(finalLevel),
      isPetUnlockeds(std::move(isPetUnlockeds)),
      pet(std::move(pet)),
      isSwordUnlockeds(std::move(isSwordUnlockeds)),
      sword(std::move(sword)),
      isHelmetUnlockeds(std::move(isHelmetUnlockeds)),
      helmet(std::move(helmet)),
      isArmorUnlockeds(std::move(isArmorUnlockeds)),
      armor(std::move(armor)),
      isBootUnlockeds(std::move(isBootUnlockeds)),
      boot(std::move(boot)),
      isGloveUnlockeds(std::move(isGloveUnlockeds)),
      glove(std::move(glove)) {}

namespace {
template <class T>
bool SameArray(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    // Two absent arrays are equal; an absent one differs from any present one, even an empty
    // vector. Past this line both pointers can be dereferenced.
    if (!a || !b) return !a && !b;
    return *a == *b;
}
}  // namespace

bool GameInfos::SameValues(const GameInfos& other) const {
    for (const GameInfosField& f : kGameInfosFields) {
        const bool same = std::visit(
            [&](auto member) {
                using V = std::remove_cvref_t<decltype(this->*member)>;
                // Plain == on these shared pointers would compare addresses, so equal arrays held
                // in two separate objects would count as different.
                if constexpr (std::is_same_v<V, IntArray> || std::is_same_v<V, BoolArray>)
                    return SameArray(this->*member, other.*member);
                else if constexpr (std::is_same_v<V, float>)
                    // Bitwise, so a NaN read from a file still equals itself after a round trip.
                    return eng::BitCast<std::uint32_t>(this->*member) ==
                           eng::BitCast<std::uint32_t>(other.*member);
                else
                    return this->*member == other.*member;
            },
            f.member);
        if (!same) return false;
    }
    return true;
}
