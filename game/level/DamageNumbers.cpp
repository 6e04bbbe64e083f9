/*
 * Writes a damage value as a row of pooled digit objects, first lifting the whole row clear of
 * digits already on screen.
 */
#include "game/level/DamageNumbers.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "game/level/NumberController.h"
#include "game/level/Spawn.h"

namespace DamageNumbers {
namespace {

// Whether a digit on screen lies in the band from x0 to x1 at height y.
bool Crowded(float x0, float x1, float y) {
    // The box is widened by one step on each side, so numbers that would merely touch also count
    // as crowded. The bounds are strict: a digit exactly one row away does not.
    for (const NumberController* n : NumberController::Shown()) {
        const eng::Vec3 p = n->transform().position();
        if (p.x > x0 - kCharacterStep && p.x < x1 + kCharacterStep && p.y > y - kRowStep &&
            p.y < y + kRowStep)
            return true;
    }
    return false;
}

}  // namespace

int SpawnDamage(float damage, eng::Vec3 hitPosition, float height) {
    const std::string text = eng::FloatToText(damage);  // at most 13 characters: no heap
    // The '?' is overwritten for each character, giving pool names such as "Number7" without
    // building a string.
    char tag[] = "Number?";
    constexpr std::size_t kTagLength = sizeof(tag) - 1;
    eng::Vec3 at{hitPosition.x, hitPosition.y + height, hitPosition.z};
    const float x1 = hitPosition.x + kCharacterStep * static_cast<float>(text.size() - 1);
    // Settled before any digit is spawned, so a number cannot crowd itself. After four lifts, 2
    // units in all, it is shown there even if still crowded.
    for (int row = 0; row < kMaxRows && Crowded(hitPosition.x, x1, at.y); ++row) at.y += kRowStep;
    int shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        tag[kTagLength - 1] = text[i];
        at.x = hitPosition.x + kCharacterStep * static_cast<float>(i);
        if (Pools::Spawn(std::string_view(tag, kTagLength), at)) ++shown;
    }
    return shown;
}

}  // namespace DamageNumbers
