/*
 * Spawns one pooled object per character of the damage text, in a row.
 */
#include "game/level/DamageNumbers.h"

#include <string>
#include <string_view>

#include "engine/core/Numbers.h"
#include "game/level/Spawn.h"

namespace DamageNumbers {

int SpawnDamage(float damage, eng::Vec3 hitPosition, float height) {
    const std::string text = eng::FloatToText(damage);  // at most 13 characters: no heap
    char tag[] = "Number?";
    // sizeof counts the closing zero, so the length is 7 and index 6 is the "?" that each
    // character replaces.
    constexpr std::size_t kTagLength = sizeof(tag) - 1;
    eng::Vec3 at{hitPosition.x, hitPosition.y + height, hitPosition.z};
    int shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        tag[kTagLength - 1] = text[i];
        // With the hit at x = 5, "12" stands at 5.0 and 5.3.
        at.x = hitPosition.x + kCharacterStep * static_cast<float>(i);
        if (Pools::Spawn(std::string_view(tag, kTagLength), at)) ++shown;
    }
    return shown;
}

}  // namespace DamageNumbers
