// Writes pictures of the shop screens for a look: each screen as it opens, a page of the
// equipment shop, a detail panel and a refusal.  Usage: cw_shop_shots OUT_DIR
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/AttackShopManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PetShopManager.h"
#include "game/menus/ShopScreens.h"
#include "game/menus/SwordShopManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "tests/game/scenes/ShotTool.h"

namespace {

// A profile part way through the game, so the screens show every state.
void MidGame(KnightInfosController& p) {
    p.level = 12;
    // Adds to the coins the profile already has, whereas the levels around it are set outright.
    p.AddCoins(8450);
    (*p.isSwordUnlockeds)[1] = (*p.isSwordUnlockeds)[2] = true;
    // Unlocking and wearing are separate fields, so both are set here; the same goes for the pet
    // below.
    p.sword = "SWORD3";
    (*p.isPetUnlockeds)[0] = true;
    p.pet = "HECKY";
    p.comboAttack = 3;
    (*p.isSkillUnlockeds)[1] = true;
    p.speedBoostLevel = 4;
    p.skill1Level = 10;
    p.healthLevel = 6;
    p.speedLevel = 3;
}

// Builds a fresh scene for every picture, so nothing a previous act opened or bought through the
// menu is still on screen. It returns false when there is no device or the save fails.
bool Shot(const std::string& file, const std::function<void(MenuManager&)>& act) {
    // Declared before the scene so that it outlives it.
    shot_tool::ShotDevice device;
    if (!device.ok()) return false;
    eng::TestScene t(
        [](eng::Scene& s) {
            eng::GameObject& managers = s.CreateObject("Managers");
            managers.AddComponent<Constants>();
            managers.AddComponent<KnightInfosController>();
            eng::Canvas& canvas = eng::CreateCanvas(s, "Panels", 20);
            MenuManager& menu = s.CreateObject("Menu").AddComponent<MenuManager>();
            // The screens are built for the menu made just above, so the menu must exist first.
            ShopScreens::Build(s, canvas.gameObject(), &menu);
        },
        1, 1, "Kingdom");
    t.Frame();
    // Runs once the scene has had a frame, and before act, so the screens open on this profile.
    MidGame(*KnightInfosController::Instance);
    act(*MenuManager::Instance);
    t.Frame();
    return device.Save(t.scene(), file);
}

}  // namespace

// Adds up the failures and carries on, then returns 1 if there were any; 2 means that the start
// itself failed.
int main(int argc, char** argv) {
    std::string out;
    if (!shot_tool::Start(argc, argv, "OUT_DIR", &out)) return 2;
    int failures = 0;
    // Returns an act that opens one place. It can be handed straight to Shot or called as the
    // first step of a longer act, as in open("Shop")(m). It keeps only the pointer to the name,
    // which is fine for the string literals used here.
    auto open = [](const char* place) {
        return [place](MenuManager& m) {
            // The place is set directly, and the enter button then opens whatever is set.
            m.place = place;
            m.OnButtonEnterPressed();
        };
    };
    failures += !Shot(out + "/shop-swords.png", open("Shop"));
    failures += !Shot(out + "/shop-helmets.png", [&](MenuManager& m) {
        open("Shop")(m);
        m.OnButtonShopCategoryPressed("Helmets");
    });
    failures += !Shot(out + "/shop-sword-detail.png", [&](MenuManager& m) {
        open("Shop")(m);
        m.OnButtonBuySwordPressed("Sword3");
    });
    failures += !Shot(out + "/shop-refused.png", [&](MenuManager& m) {
        open("Shop")(m);
        // The menu opens the detail panel under the key Sword8, while the shop's buy button takes
        // SWORD8. The spellings are not interchangeable here, and the panel has to be open before
        // the purchase is tried.
        m.OnButtonBuySwordPressed("Sword8");
        SwordShopManager::Instance->OnButtonBuyPressed("SWORD8");
    });
    failures += !Shot(out + "/pets.png", open("Pet"));
    failures += !Shot(out + "/skills.png", open("Skill"));
    failures += !Shot(out + "/skill-detail.png", [&](MenuManager& m) {
        open("Skill")(m);
        m.OnButtonSkillPressed("SpeedBoost");
    });
    failures += !Shot(out + "/abilities.png", [&](MenuManager& m) {
        open("Skill")(m);
        m.OnButtonSkillCategoryPressed("Abilities");
    });
    // Takes three steps in order: the skill screen, its Abilities category, then the panel for one
    // ability.
    failures += !Shot(out + "/ability-detail.png", [&](MenuManager& m) {
        open("Skill")(m);
        m.OnButtonSkillCategoryPressed("Abilities");
        m.OnButtonAbilityPressed("Health");
    });
    return failures == 0 ? 0 : 1;
}
