#include "game/level/DamageNumbers.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "game/level/ObjectPooler.h"
#include "game/level/SpawnerController.h"

namespace DamageNumbers {

int SpawnDamage(float damage, eng::Vec3 hitPosition, float height) {
    const std::string text = eng::FloatToText(damage);  // at most 13 characters: no heap
    char tag[] = "Number?";
    constexpr std::size_t kTagLength = sizeof(tag) - 1;
    eng::Vec3 at{hitPosition.x, hitPosition.y + height, hitPosition.z};
    int shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        tag[kTagLength - 1] = text[i];
        at.x = hitPosition.x + kCharacterStep * static_cast<float>(i);
        eng::GameObject* digit = nullptr;
        if (SpawnerController::Instance)
            digit = SpawnerController::Instance->SpawnFromPool(std::string_view(tag, kTagLength), at,
                                                               eng::Quat::Identity(), 1.0f);
        else if (ObjectPooler::Instance)
            digit = ObjectPooler::Instance->SpawnFromPool(std::string_view(tag, kTagLength), at,
                                                          eng::Quat::Identity(), 1.0f);
        if (digit) ++shown;
    }
    return shown;
}

}  // namespace DamageNumbers
