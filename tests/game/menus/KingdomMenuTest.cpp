// The menus in the real kingdom: the knight walks along the road and the enter button opens
// the building he stands at.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Button.h"
#include "game/knight/KnightController.h"
#include "game/menus/MenuManager.h"
#include "game/menus/UILevelsManager.h"
#include "game/scenes/KingdomScene.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

void Kingdom(eng::Scene& s) { KingdomScene::Build(s); }

class KingdomMenuTest : public ::testing::Test {
protected:
    adstest::AdsSandbox ads;
};

TEST_F(KingdomMenuTest, EnterOpensTheBuildingTheKnightWalkedTo) {
    eng::TestScene t(Kingdom, 1, 1, "Kingdom");
    t.Register(2, "Level1", [](eng::Scene& s) { s.CreateObject("Level1Loaded"); });
    t.Frame();
    MenuManager& menu = *MenuManager::Instance;
    KnightController& knight = *KnightController::Instance;
    eng::Button& enter = *t.Get("btnEnter").GetComponent<eng::Button>();
    eng::GameObject& cover = t.Get("btnDisable");

    // Standing nowhere, the button opens nothing.
    enter.onClick.Invoke();
    EXPECT_FALSE(menu.imgLevel->activeSelf() || menu.imgSkill->activeSelf() || menu.imgTrophy->activeSelf());

    struct Stop {
        const char* place;
        eng::GameObject* MenuManager::*screen;
    } const stops[] = {
        {"Battle", &MenuManager::imgLevel},
        {"Skill", &MenuManager::imgSkill},
        {"Trophy", &MenuManager::imgTrophy},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.place);
        knight.OnButtonMoveRightPressed();
        ASSERT_TRUE(t.RunUntil([&] { return menu.place == s.place; }, 900));
        knight.OnButtonMoveRightUnPressed();
        t.RunFrames(2);
        EXPECT_FALSE(cover.activeSelf());
        enter.onClick.Invoke();
        EXPECT_TRUE((menu.*s.screen)->activeSelf());
        menu.OnButtonClosePanelPressed(s.place);
        EXPECT_FALSE((menu.*s.screen)->activeSelf());
        // On to the next building: between two, the cover is back over the button.
        knight.OnButtonMoveRightPressed();
        ASSERT_TRUE(t.RunUntil([&] { return menu.place.empty(); }, 900));
        EXPECT_TRUE(cover.activeSelf());
        knight.OnButtonMoveRightUnPressed();
    }

    // The map's first button loads the first level.
    menu.EnterPlace("Battle");
    enter.onClick.Invoke();
    eng::GameObject& first = UILevelsManager::Instance->imgStage1->GetChild(0);
    first.GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_TRUE(t.RunUntil([&] { return t.Find("Level1Loaded") != nullptr; }, 30));
}

}  // namespace
