// The kingdom's banner advertisement sits across the top centre of the screen. Nothing a
// player must read may lie under it: every text of every screen, page, detail panel and
// message of the real kingdom is checked against the banner's rectangle, on a 16:9 and on a
// 4:3 window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/ads/AdsRuntime.h"
#include "engine/platform/ads/UiAdPresenter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/UILevelsManager.h"
#include "game/scenes/KingdomScene.h"
#include "game/screenshots/ScreenRecipes.h"
#include "game/services/RewardManager.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string PathOf(const eng::GameObject& o) {
    std::string path = o.name();
    for (const eng::GameObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class BannerLayoutTest : public ::testing::Test {
protected:
    BannerLayoutTest() {
        // The banner drawn as in the window, so its rectangle is the one a player sees.
        previous_ = eng::ads::AdsRuntime::Get().SetPresenterFactory(
            [](eng::Scene& s) { return std::make_unique<eng::ads::UiAdPresenter>(s); });
    }
    ~BannerLayoutTest() override { eng::ads::AdsRuntime::Get().SetPresenterFactory(std::move(previous_)); }

    adstest::AdsSandbox ads;
    eng::ads::AdsRuntime::PresenterFactory previous_;
};

// Every text shown now that lies under the banner, by path.
std::vector<std::string> TextsUnderBanner(eng::Scene& scene, eng::UiSystem& ui, const eng::Rect& banner,
                                          const eng::GameObject& bannerObject) {
    std::vector<std::string> hits;
    std::vector<eng::Text*> texts;
    scene.FindComponents(texts);
    for (eng::Text* t : texts) {
        const eng::GameObject& o = t->gameObject();
        if (!t->isActiveAndEnabled() || o.parent() == &bannerObject || &o == &bannerObject) continue;
        bool inBanner = false;
        for (const eng::GameObject* p = &o; p; p = p->parent()) inBanner = inBanner || p == &bannerObject;
        if (inBanner) continue;
        const auto* rt = o.GetComponent<eng::RectTransform>();
        if (rt && Overlap(ui.ScreenRectOf(*rt), banner)) hits.push_back(PathOf(o) + " \"" + t->text() + "\"");
    }
    return hits;
}

TEST_F(BannerLayoutTest, NoTextOfAnyKingdomScreenLiesUnderTheBanner) {
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    eng::GameObject* banner = nullptr;
    ASSERT_TRUE(
        t.RunUntil([&] { return (banner = t.Find("AdBanner0")) && banner->activeInHierarchy(); }, 300))
        << "the banner never came up";
    eng::UiSystem& ui = t.scene().GetSystem<eng::UiSystem>();
    MenuManager& menu = *MenuManager::Instance;
    UILevelsManager& levels = *UILevelsManager::Instance;

    // What can be shown: every panel the keys can walk (screens, details, messages, pause,
    // the video offer), every page behind a tab and every stage of the map.
    std::vector<eng::GameObject*> views = {nullptr};  // nullptr: the kingdom itself
    for (eng::FocusScope* s : eng::FocusScope::All())
        if (&s->scene() == &t.scene()) views.push_back(&s->gameObject());
    for (eng::GameObject* page : {menu.imgSwords, menu.imgHelmets, menu.imgArmors, menu.imgBoots,
                                  menu.imgGloves, menu.imgSkills, menu.imgAbilities})
        views.push_back(page);
    for (int stage = 1; stage <= UILevelsManager::kStages; ++stage)
        views.push_back(*levels.StageField(stage));
    ASSERT_GT(views.size(), 60u);

    const struct {
        const char* name;
        int w, h;
    } windows[] = {{"16:9", 1920, 1080}, {"4:3", 1440, 1080}};
    for (eng::GameObject* view : views) {
        SCOPED_TRACE(view ? PathOf(*view) : "kingdom");
        // Shown with everything above it, and the pages beside it hidden so they do not
        // mix into the check.
        std::vector<std::pair<eng::GameObject*, bool>> restore;
        for (eng::GameObject* p = view; p; p = p->parent()) {
            restore.push_back({p, p->activeSelf()});
            p->SetActive(true);
        }
        t.Frame();
        for (const auto& w : windows) {
            SCOPED_TRACE(w.name);
            ui.SetOutputSize(w.w, w.h);
            ui.RaycastAt({0, 0});  // lays the screen out at this size
            const eng::Rect bannerRect = ui.ScreenRectOf(*banner->GetComponent<eng::RectTransform>());
            ASSERT_GT(bannerRect.w, 0);
            const std::vector<std::string> hits = TextsUnderBanner(t.scene(), ui, bannerRect, *banner);
            EXPECT_TRUE(hits.empty()) << hits.size() << " texts under the banner, first: " << hits.front();
        }
        for (auto it = restore.rbegin(); it != restore.rend(); ++it) it->first->SetActive(it->second);
    }
}

// The same through the screens as a player opens them (texts filled by the shops).
TEST_F(BannerLayoutTest, EveryScreenAsOpenedKeepsItsTextsClearOfTheBanner) {
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    eng::GameObject* banner = nullptr;
    ASSERT_TRUE(
        t.RunUntil([&] { return (banner = t.Find("AdBanner0")) && banner->activeInHierarchy(); }, 300));
    eng::UiSystem& ui = t.scene().GetSystem<eng::UiSystem>();
    MenuManager& menu = *MenuManager::Instance;
    std::string error;
    EXPECT_FALSE(ScreenRecipes::OpenKingdomScreen(t.scene(), "stables", error));
    EXPECT_FALSE(ScreenRecipes::OpenKingdomScreen(t.scene(), "map/6", error));
    for (const std::string& name : ScreenRecipes::KingdomScreenNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ScreenRecipes::OpenKingdomScreen(t.scene(), name, error)) << error;
        t.Frame();
        for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
            ui.SetOutputSize(w, h);
            ui.RaycastAt({0, 0});
            const eng::Rect bannerRect = ui.ScreenRectOf(*banner->GetComponent<eng::RectTransform>());
            const std::vector<std::string> hits = TextsUnderBanner(t.scene(), ui, bannerRect, *banner);
            EXPECT_TRUE(hits.empty()) << hits.size() << " texts under the banner, first: " << hits.front();
        }
        for (const char* place : {"Pet", "Shop", "Skill", "Trophy", "Battle"})
            menu.OnButtonClosePanelPressed(place);
        LevelManager::Instance->OnButtonResumePressed();
        RewardManager::Instance->imgWatchAdBG->SetActive(false);
        t.Frame();
    }
}

}  // namespace
