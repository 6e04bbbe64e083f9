/*
 * Ties scene numbers and scene names to the functions that build them. Each builder is only stored
 * here and runs later, when its scene is asked for, by number through the scene manager or by
 * name. Both ways end in the same KingdomScene and LevelScene builders.
 */
#include "game/scenes/GameScenes.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NamedScenes.h"
#include "game/menus/LoadingScene.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneValues.h"
#include "game/services/SaveNotice.h"

namespace {

// The map level "level/N" names: N, or 0 when N is no level of the map.
int NamedLevel(std::string_view arg) {
    int level = 0;
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), level);
    // The whole argument has to be the number: "12" gives 12, while "12x" stops early and gives 0,
    // as do "", "0" and a number too big for an int.
    if (ec != std::errc() || end != arg.data() + arg.size() || level < 1 || level > SceneValues::kLevelCount)
        return 0;
    return level;
}

}  // namespace

void BuildGameLoadingScene(eng::Scene& scene) {
    BuildLoadingScene(scene);
    SaveNotice::Build(scene, SaveNotice::Place::BottomBand);
}

void RegisterGameScenes() {
    namespace V = SceneValues;
    eng::SceneManager& sm = eng::SceneManager::Get();
    sm.Register(0, "Loading", BuildGameLoadingScene);
    sm.Register(V::kKingdomScene, "Kingdom", [](eng::Scene& s) { KingdomScene::Build(s); });
    // Each lambda keeps its own copy of the level, since the loop variable is gone by the time a
    // scene is built. Level 1 sits at kFirstLevelScene itself, hence the minus one.
    for (int level = 1; level <= V::kLevelCount; ++level)
        sm.Register(V::kFirstLevelScene + level - 1, "Level" + std::to_string(level),
                    [level](eng::Scene& s) { LevelScene::Build(s, level); });

    eng::NamedScenes::Register(
        "kingdom", "the kingdom with its buildings",
        [](eng::Scene& s, std::string_view) { KingdomScene::Build(s); }, {},
        [](std::string_view) { return V::kKingdomScene; });
    eng::NamedScenes::Register(
        "level", "a map level (level/N, N = 1..75)",
        [](eng::Scene& s, std::string_view arg) {
            int level = arg.empty() ? 1 : NamedLevel(arg);
            if (level == 0) {
                eng::Log::Warning("level/" + std::string(arg) + ": no such level; showing level 1");
                level = 1;
            }
            LevelScene::Build(s, level);
        },
        {},
        [](std::string_view arg) {
            // A bare "level" means level 1 here as in the builder, but a bad number gives -1
            // instead of falling back to level 1.
            const int level = arg.empty() ? 1 : NamedLevel(arg);
            return level == 0 ? -1 : V::kFirstLevelScene + level - 1;
        });
}
