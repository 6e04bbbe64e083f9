/*
 * Turns a screen name into the presses a player would make. The scene must hold a menu manager,
 * which is told the place and then gets the enter press; tab names follow that with a category
 * press, and map names with the next-stage arrow. Pause and the video offer bypass the menu's
 * places. What a name needs is looked up before anything is pressed, so a refusal leaves the scene
 * as it was.
 */
#include "game/scenes/KingdomScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/level/LevelManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/UILevelsManager.h"
#include "game/services/RewardManager.h"

namespace KingdomScreens {
namespace {

struct Tab {
    const char* name;
    const char* place;
    const char* argument;  // the tab's argument; empty: the screen as it opens
};
constexpr Tab kTabs[] = {
    {"pet", "Pet", ""},           {"shop", "Shop", ""},          {"shop/swords", "Shop", "Swords"},
    {"shop/helmets", "Shop", "Helmets"}, {"shop/armors", "Shop", "Armors"}, {"shop/boots", "Shop", "Boots"},
    {"shop/gloves", "Shop", "Gloves"},   {"skill", "Skill", ""},        {"skill/abilities", "Skill", "Abilities"},
    {"trophy", "Trophy", ""},     {"map", "Battle", ""},
};

}  // namespace

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Tab& t : kTabs) names.emplace_back(t.name);
    for (int s = 1; s <= UILevelsManager::kStages; ++s) names.push_back("map/" + std::to_string(s));
    names.emplace_back("pause");
    names.emplace_back("video-offer");
    return names;
}

bool Open(eng::Scene& scene, std::string_view name) {
    MenuManager* menu = scene.FindComponent<MenuManager>();
    if (!menu) return false;
    if (name == "pause") {
        auto* lm = scene.FindComponent<LevelManager>();
        if (!lm) return false;
        lm->OnButtonPausePressed();
        return true;
    }
    if (name == "video-offer") {
        auto* reward = scene.FindComponent<RewardManager>();
        if (!reward || !reward->imgWatchAdBG) return false;
        reward->imgWatchAdBG->SetActive(true);
        return true;
    }
    if (name.starts_with("map/")) {
        const std::string_view n = name.substr(4);
        // Takes exactly one digit from 1 to kStages: "map/3" leaves "3" and passes, while "map/0",
        // "map/12" and "map/" are refused. More than nine stages would need another parse.
        if (n.size() != 1 || n[0] < '1' || n[0] - '0' > UILevelsManager::kStages) return false;
        auto* levels = scene.FindComponent<UILevelsManager>();
        if (!levels) return false;
        menu->EnterPlace("Battle");
        menu->OnButtonEnterPressed();
        while (levels->currentStage < n[0] - '0') levels->OnButtonNextStagePressed();
        return true;
    }
    for (const Tab& t : kTabs) {
        if (name != t.name) continue;
        menu->EnterPlace(t.place);
        menu->OnButtonEnterPressed();
        // The place decides which manager call receives the argument: "shop/helmets" enters Shop
        // and then presses the category "Helmets", while "skill/abilities" goes to the skill call.
        if (*t.argument && std::string_view(t.place) == "Shop") menu->OnButtonShopCategoryPressed(t.argument);
        if (*t.argument && std::string_view(t.place) == "Skill") menu->OnButtonSkillCategoryPressed(t.argument);
        return true;
    }
    return false;
}

}  // namespace KingdomScreens
