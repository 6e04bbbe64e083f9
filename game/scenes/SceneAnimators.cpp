#include "game/scenes/SceneAnimators.h"

#include <filesystem>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteStore.h"

namespace SceneAnimators {

std::string PathFor(std::string_view name) { return "animation/" + std::string(name) + ".controller.json"; }

eng::Animator& Attach(eng::GameObject& target, std::string_view name) {
    auto& anim = target.AddComponent<eng::Animator>();
    const std::string path = PathFor(name);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(eng::SpriteStore::Main().contentRoot()) / path, ec))
        anim.SetController(path);
    // Every sprite the clips can switch to is rasterized now, not on its first key mid-battle.
    if (const eng::AnimatorController* c = anim.controller())
        for (const std::string& sprite : c->spritePaths()) eng::LoadSprite(sprite);
    return anim;
}

}  // namespace SceneAnimators
