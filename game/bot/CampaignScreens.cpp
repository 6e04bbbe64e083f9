// The campaign in the kingdom: walking the road to a building, its screen and shop buttons,
// the stage map, and the ads' panels.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ads/AdsRuntime.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/bot/Campaign.h"
#include "game/bot/CampaignPolicy.h"
#include "game/knight/KnightController.h"
#include "game/level/GatesController.h"
#include "game/level/HouseController.h"
#include "game/level/LevelManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/UILevelsManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

namespace {

// Accepts null, so the result of a lookup that may find nothing can be passed straight in.
bool Shown(const eng::GameObject* g) { return g && g->activeInHierarchy(); }

// The coins and the worn key of what a purchase touches, to see that a press did something.
struct Mark {
    int coins = 0;
    std::string worn;
    bool operator==(const Mark&) const = default;
};

// For the skill screen worn stays empty, so there a purchase shows in the coins alone. For gear
// and pets a changed key is enough, which is how Buy notices an equip that costs nothing.
Mark MarkOf(const CampaignPurchase& p) {
    const KnightInfosController& k = *KnightInfosController::Instance;
    Mark m{k.totalCoins, {}};
    if (p.place == "Pet")
        m.worn = k.pet;
    else if (p.tab == "Swords")
        m.worn = k.sword;
    else if (p.tab == "Helmets")
        m.worn = k.helmet;
    else if (p.tab == "Armors")
        m.worn = k.armor;
    else if (p.tab == "Boots")
        m.worn = k.boot;
    else if (p.tab == "Gloves")
        m.worn = k.glove;
    return m;
}

}  // namespace

void Campaign::WaitForKingdom() {
    WaitFor(
        [] {
            const eng::Scene* s = eng::SceneManager::Get().activeScene();
            return s && s->buildIndex() == 1 && MenuManager::Instance && KnightInfosController::Instance &&
                   KnightController::Instance;
        },
        20, "the kingdom to load");
    // Its first frames: the knight settles on the road.
    Frames(2);
    level_ = 0;
    attempt_ = 0;
    // A freshly loaded kingdom has no screen open. A place left over here would make OpenPlace
    // return at once without opening anything.
    openPlace_.clear();
}

void Campaign::WalkTo(const std::string& place) {
    MenuManager& menu = *MenuManager::Instance;
    if (menu.place == place) return;
    // NaN stands for "not found", because a building may have any real x, 0 included.
    float x = NAN;
    std::vector<HouseController*> houses;
    scene_->FindComponents(houses);
    for (HouseController* h : houses)
        if (h->place == place) x = h->transform().position().x;
    std::vector<GatesController*> gates;
    scene_->FindComponents(gates);
    for (GatesController* g : gates)
        if (g->place == place) x = g->transform().position().x;
    if (std::isnan(x)) Fail("stuck", "no building in the kingdom opens \"" + place + "\"");
    KnightController& knight = *KnightController::Instance;
    const char* button = x < knight.transform().position().x ? "MoveLeft" : "MoveRight";
    eng::ScriptedInput::Press(button);
    try {
        WaitFor([&] { return menu.place == place; }, 30, "the knight to reach " + place);
    } catch (...) {
        // The button stays held until it is released, so a failed wait has to let go of it before
        // the exception travels on.
        eng::ScriptedInput::Release(button);
        throw;
    }
    eng::ScriptedInput::Release(button);
    // The place is read again three frames after the release: touching the door for a moment is
    // not enough, the knight has to stay there.
    Frames(3);
    if (menu.place != place) Fail("stuck", "the knight walked past the " + place + " door");
}

// openPlace_ names the screen that stands open, so several purchases in one building walk and
// enter once. It is set after the screen has been seen, and another building's screen is closed
// before the walk.
void Campaign::OpenPlace(const std::string& place) {
    if (openPlace_ == place) return;
    ClosePlace();
    WalkTo(place);
    MenuManager& menu = *MenuManager::Instance;
    Tap(Find("btnEnter"));
    Frame();
    if (!Shown(menu.ScreenOf(place))) Fail("button", "the enter button at " + place + " opened nothing");
    openPlace_ = place;
}

// Does nothing when no screen is open, so callers need not ask first.
void Campaign::ClosePlace() {
    if (openPlace_.empty()) return;
    MenuManager& menu = *MenuManager::Instance;
    eng::GameObject* screen = menu.ScreenOf(openPlace_);
    TapNamed(*screen, "btnClose");
    Frame();
    if (Shown(screen)) Fail("button", "the close button of the " + openPlace_ + " screen left it open");
    openPlace_.clear();
}

void Campaign::Shop() {
    if (!KnightInfosController::Instance) Fail("stuck", "the kingdom has no profile to shop with");
    // A few dozen purchases make a visit; far more would be a policy that never settles.
    for (int i = 0; i < 200; ++i) {
        // The profile is built anew for each question, since the purchase before has changed the
        // coins and the gear.
        const std::optional<CampaignPurchase> next =
            CampaignPolicy::Next(KnightInfosController::Instance->BuildGameInfos(), Constants::Table());
        if (!next) break;
        if (!Buy(*next)) break;
    }
    ClosePlace();
}

// Goes from the tab to the card, its detail panel and the buy button. Each press is followed by a
// frame, so the game can react before the result is checked.
bool Campaign::Buy(const CampaignPurchase& p) {
    OpenPlace(p.place);
    MenuManager& menu = *MenuManager::Instance;
    eng::GameObject& screen = *menu.ScreenOf(p.place);
    if (!p.tab.empty()) {
        // "Swords" in the shop gives "imgShopSwordsCategory" and "Skills" in the skill building
        // "imgSkillsCategory"; the pages are "imgSwords" and "imgSkills".
        const std::string tab =
            p.place == "Shop" ? "imgShop" + p.tab + "Category" : "img" + p.tab + "Category";
        Tap(Child(screen, tab));
        Frame();
        if (!Shown(&Child(screen, "img" + p.tab)))
            Fail("button", "the " + p.tab + " tab did not show its page");
    }
    // The card, or the lock lying over it, opens the detail panel.
    eng::GameObject* card = &Child(screen, "card" + p.card);
    // A visible lock becomes the target in place of the card it covers. If the chosen object has a
    // btnInfo child, that child is tapped instead.
    if (eng::GameObject* lock = scene_->FindObject("btnDisable" + p.card); lock && Shown(lock)) card = lock;
    if (eng::GameObject* info = card->FindChild("btnInfo")) card = info;
    Tap(*card);
    Frame();
    eng::GameObject& detail = Child(screen, "detail" + p.card);
    if (!Shown(&detail)) Fail("button", "the " + p.card + " card did not open its detail panel");

    const Mark before = MarkOf(p);
    TapNamed(detail, "btnBuy");
    Frame();
    Mark after = MarkOf(p);
    if (eng::GameObject* notice = scene_->FindObject("imgNotifyPanel"); notice && Shown(notice)) {
        const eng::Text* t = notice->GetComponentInChildren<eng::Text>();
        Fail("button", "buying " + p.Label() + " was refused: \"" + (t ? t->text() : "") + "\"");
    }
    if (after == before) Fail("button", "pressing buy on " + p.Label() + " changed nothing");
    // The coins must fall by exactly the price: 500 before and 380 after fit a price of 120 and no
    // other.
    if (!p.equip && before.coins - after.coins != p.price)
        Fail("button", p.Label() + " cost " + std::to_string(before.coins - after.coins) +
                           " coins, its price is " + std::to_string(p.price));
    bought_.push_back(p.Label());
    spent_ += before.coins - after.coins;
    // Bought gear is put on at once: the same button equips what is owned.
    if (!p.equip && (p.place == "Pet" || p.place == "Shop")) {
        // The first press bought the item and its cost is already booked, so this second press
        // adds nothing to spent_ or bought_.
        TapNamed(detail, "btnBuy");
        Frame();
        if (MarkOf(p).worn != p.key) Fail("button", "pressing equip on " + p.key + " did not put it on");
    }
    TapNamed(detail, "btnClose");
    Frame();
    if (Shown(&detail)) Fail("button", "the close button of the " + p.card + " detail panel left it open");
    return true;
}

void Campaign::ChooseLevel(int level) {
    OpenPlace("Battle");
    UILevelsManager& map = *UILevelsManager::Instance;
    // Levels count from 1, hence the subtraction: at 15 levels a stage, level 15 gives 14 / 15 + 1
    // = 1 and level 16 gives 2.
    const int stage = (level - 1) / UILevelsManager::kLevelsPerStage + 1;
    const std::string title = "STAGE " + std::to_string(stage);
    for (int i = 0; i < UILevelsManager::kStages && (!map.txtStage || map.txtStage->text() != title); ++i) {
        const int shown = map.currentStage;
        // currentStage picks the direction alone; the loop ends on the title the player sees, or
        // after kStages presses.
        Tap(Find(shown < stage ? "btnNext" : "btnPrevious"));
        Frame();
    }
    if (!map.txtStage || map.txtStage->text() != title)
        Fail("button", "the stage arrows never showed " + title);
    eng::GameObject& button = Find("Level" + std::to_string(level));
    if (Shown(button.FindChild("Lock")))
        Fail("button", "level " + std::to_string(level) + " is still locked on the map");
    Tap(button);
    // The level's scene takes the kingdom's place, so there is no building screen left for a later
    // ClosePlace to close.
    openPlace_.clear();
    WaitFor(
        [level] {
            // The kingdom is scene 1 and the levels follow it, so level 1 is scene 2.
            const eng::Scene* s = eng::SceneManager::Get().activeScene();
            return s && s->buildIndex() == level + 1 && LevelManager::Instance;
        },
        20, "level " + std::to_string(level) + " to load");
    level_ = level;
}

// With the network on, the kingdom now and then offers coins for a video: taken.
void Campaign::WatchOfferedCoins() {
    if (!options_.ads) return;
    eng::GameObject* offer = scene_->FindObject("btnGetCoins");
    if (!offer || !Shown(offer)) return;
    ClosePlace();
    Tap(*offer);
    Frame();
    eng::GameObject& question = Find("imgWatchAdBG");
    if (!Shown(&question)) Fail("button", "the coin offer did not ask");
    TapNamed(question, "btnWatch");
    // No video may be ready yet (one is still loading after the last): the offer then comes to
    // nothing, as an ad without fill does, and the player goes on.
    for (int i = 0; i < 5 * 60 && !eng::ads::AdsRuntime::Get().panelOpen(); ++i) Frame();
    // No panel after 300 frames is an accepted outcome, so the method returns without a failure.
    if (!eng::ads::AdsRuntime::Get().panelOpen()) return;
    CloseAdPanel(true);
    Frames(2);
}

void Campaign::CloseAdPanel(bool rewarded) {
    auto& ads = eng::ads::AdsRuntime::Get();
    if (rewarded)
        WaitFor([&ads] { return !ads.panelOpen() || ads.screen().rewardEarned; }, 30, "the video's reward");
    // The wait above also ends when the panel has gone by itself, and then there is no close
    // button to tap.
    if (!ads.panelOpen()) return;
    Tap(Find("AdClose"));
    WaitFor([&ads] { return !ads.panelOpen(); }, 2, "the ad to close");
}
