/*
 * Brings the game to a given screen by playing it: named scenes pair a builder with a recipe that
 * walks, taps and waits through scripted input. WalkTo gets the knight to a door, Enter opens the
 * screen behind it, Tap presses a widget, and the panel recipes build on one another. Recipes run
 * engine frames themselves and then check that the expected object shows. A failing step returns
 * false with its reason in error, and callers pass both on. The managers are reached through
 * Instance pointers, which are tested before use because a scene may lack them.
 */
#include "game/screenshots/ScreenRecipes.h"

#include <charconv>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/NamedScenes.h"
#include "engine/platform/Network.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Selectable.h"
#include "game/bot/LevelBot.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/UILevelsManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "game/services/InterstitialManager.h"
#include "game/services/RewardManager.h"

namespace ScreenRecipes {
namespace {

using eng::GameObject;
using eng::Scene;

// Frames a step may take before the game is taken not to answer: the walk from one end of
// the road to the other is well under this.
constexpr int kWalkFrames = 60 * 30;

// Tests before each frame and once more after the last, so a condition that already holds costs no
// frame and one met by the final frame still counts. done may do work of its own, as the one in
// WinPanel does.
bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        eng::Engine::Frame();
    }
    return done();
}

// Returns false whatever the reason, so a step can end in a plain return of it or in "check ||
// Fail(...)", where the text is written just when the check fails.
bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// The building whose doorway reports each place, as the kingdom names them.
const char* BuildingOf(std::string_view place) {
    if (place == "Shop") return "Armory";
    if (place == "Pet") return "PetShop";
    if (place == "Battle") return "BattleGate";
    if (place == "Skill") return "SkillHall";
    if (place == "Trophy") return "TrophyHall";
    // WalkTo turns this null into its "no building" error.
    return nullptr;
}

// Counts root and the active objects below it. A hidden object stops the descent, so its whole
// branch counts as 0.
std::size_t ActiveCount(const GameObject& root) {
    if (!root.activeInHierarchy()) return 0;
    std::size_t n = 1;
    for (const GameObject* c : root.children()) n += ActiveCount(*c);
    return n;
}

// A card number from the argument: 1 up to `count`; 0 for none.
bool CardNumber(std::string_view arg, std::size_t count, std::size_t& n, std::string& error) {
    // An empty argument is no error: n stays 0, and callers then stop before opening a card.
    n = 0;
    if (arg.empty()) return true;
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    // The whole text must be a number in range. With 11 cards, "3x" fails because the parse stops
    // before the end, "-1" because an unsigned parse takes no minus sign, and "0" and "12" by the
    // limits.
    if (ec != std::errc() || end != arg.data() + arg.size() || n < 1 || n > count)
        return Fail(error, "no card \"" + std::string(arg) + "\" (1 to " + std::to_string(count) + ")");
    return true;
}

// Taps something that opens a detail panel; more of the screen must be showing after it.
bool OpenDetail(GameObject& screen, GameObject& card, std::string_view name, std::string& error) {
    // Comparing the number of active objects before and after works without knowing the panel's
    // name. It needs a panel that shows more objects than the tap hides.
    const std::size_t before = ActiveCount(screen);
    if (!Tap(card, name, error)) return false;
    if (ActiveCount(screen) <= before) return Fail(error, "the card opened no detail panel");
    return true;
}

// --- The kingdom's screens ----------------------------------------------------------------

struct ShopPage {
    // Ends the scene's name and appears in messages, while tab is the part that varies in the tab
    // button's name, as in imgShopSwordsCategory.
    const char* name;
    const char* tab;
    // A pointer to member, because the table is constant while the MenuManager it is applied to is
    // there only after a kingdom has been built.
    GameObject* MenuManager::*page;
};
constexpr ShopPage kShopPages[] = {
    {"swords", "Swords", &MenuManager::imgSwords}, {"helmets", "Helmets", &MenuManager::imgHelmets},
    {"armors", "Armors", &MenuManager::imgArmors}, {"boots", "Boots", &MenuManager::imgBoots},
    {"gloves", "Gloves", &MenuManager::imgGloves},
};

// Enter fails when there is no MenuManager, so Instance can be used without a test after it. The
// tab is tapped before the number is checked, since the cards are counted on the page it shows.
bool ShopScreen(Scene& scene, const ShopPage& p, std::string_view arg, std::string& error) {
    if (!Enter(scene, "Shop", error)) return false;
    MenuManager& menu = *MenuManager::Instance;
    if (!Tap(*menu.imgShop, std::string("imgShop") + p.tab + "Category", error)) return false;
    GameObject* page = menu.*p.page;
    if (!page || !page->activeInHierarchy())
        return Fail(error, std::string("the ") + p.name + " tab showed no page");
    std::size_t n = 0;
    if (!CardNumber(arg, page->childCount(), n, error)) return false;
    // Cards count from 1 and children from 0. With no number the page itself is the result.
    return n == 0 || OpenDetail(*menu.imgShop, page->GetChild(n - 1), "btnInfo", error);
}

bool PetScreen(Scene& scene, std::string_view arg, std::string& error) {
    if (!Enter(scene, "Pet", error)) return false;
    GameObject& screen = *MenuManager::Instance->imgPet;
    GameObject* cards = FindUnder(screen, "pets");
    if (!cards) return Fail(error, "the pet shop has no cards");
    std::size_t n = 0;
    if (!CardNumber(arg, cards->childCount(), n, error)) return false;
    // The cards are the direct children of "pets", so N follows their order there and the upper
    // limit follows their count.
    return n == 0 || OpenDetail(screen, cards->GetChild(n - 1), "btnInfo", error);
}

// The skill hall's cards in reading order, by the argument their buttons carry.
constexpr const char* kSkillCards[] = {"Attack2",      "Attack3", "Attack4",    "Attack5",
                                       "Attack6",      "Skill1",  "SpeedBoost", "Skill2",
                                       "DefenseBoost", "Skill3",  "FinalSkill"};
// The order decides which card a number opens. The texts must match the endings of the object
// names: the fourth stands for cardAttack, or btnDisableAttack while it is locked.
constexpr const char* kAbilityCards[] = {"Health", "Energy", "Exp", "Attack", "Defense", "Speed"};

bool SkillScreen(Scene& scene, bool abilities, std::string_view arg, std::string& error) {
    if (!Enter(scene, "Skill", error)) return false;
    MenuManager& menu = *MenuManager::Instance;
    GameObject& screen = *menu.imgSkill;
    if (!Tap(screen, abilities ? "imgAbilitiesCategory" : "imgSkillsCategory", error)) return false;
    GameObject* page = abilities ? menu.imgAbilities : menu.imgSkills;
    if (!page || !page->activeInHierarchy()) return Fail(error, "the tab showed no page");
    // The two lists differ in length, 11 and 6, and are copied into one type so that the range
    // check and the lookup below serve both.
    const std::vector<const char*> cards =
        abilities ? std::vector<const char*>(std::begin(kAbilityCards), std::end(kAbilityCards))
                  : std::vector<const char*>(std::begin(kSkillCards), std::end(kSkillCards));
    std::size_t n = 0;
    if (!CardNumber(arg, cards.size(), n, error)) return false;
    if (n == 0) return true;
    // A locked card lies under its lock; a finger on the card lands on the lock, which opens
    // the same panel.
    const std::string name = cards[n - 1];
    // The search finds hidden objects too, so a lock that exists must also be active before it is
    // tapped in place of the card.
    GameObject* lock = FindUnder(*page, "btnDisable" + name);
    // The tap looks under the page, but the count covers the whole screen, so the panel may lie
    // outside the page.
    return OpenDetail(screen, *page, lock && lock->activeInHierarchy() ? "btnDisable" + name : "card" + name,
                      error);
}

// Turns the map tap by tap toward the wanted stage and reads currentStage again each time; from 1
// to 3 that is btnNext twice if a tap turns one stage. The limit of kStages taps makes a button
// that does nothing end in the error below, not in an endless loop.
bool MapScreen(Scene& scene, int stage, std::string& error) {
    if (!Enter(scene, "Battle", error)) return false;
    if (!UILevelsManager::Instance) return Fail(error, "the kingdom has no stage map");
    UILevelsManager& levels = *UILevelsManager::Instance;
    for (int turns = 0; levels.currentStage != stage && turns < UILevelsManager::kStages; ++turns)
        if (!Tap(*MenuManager::Instance->imgLevel, levels.currentStage < stage ? "btnNext" : "btnPrevious",
                 error))
            return false;
    if (levels.currentStage != stage)
        return Fail(error, "the map stayed at stage " + std::to_string(levels.currentStage));
    return true;
}

// --- A level's panels ---------------------------------------------------------------------

constexpr int kPanelLevel = 1;

// Until the level's opening panel has gone and the controls answer.
bool PastStart(std::string& error) {
    LevelManager* lm = LevelManager::Instance;
    if (!lm) return Fail(error, "no level manager");
    // Half a second more than the panel's own time, so the next tap does not fall on its last
    // moments.
    eng::Engine::RunSeconds(LevelManager::kStartPanelSeconds + 0.5f);
    return true;
}

// Accepts null, so an object that was not found counts as not shown.
bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }

// The leave and settings recipes start from here. PastStart has already tested
// LevelManager::Instance, so the last line can use it.
bool PausePanel(Scene& scene, std::string& error) {
    if (!PastStart(error)) return false;
    GameObject* pause = scene.FindObject("btnPause");
    if (!pause) return Fail(error, "the level has no pause button");
    // The button is both the root of the search and its target, which works because FindUnder
    // tests the root first. Tap still refuses it while it is hidden.
    if (!Tap(*pause, "btnPause", error)) return false;
    return Shown(LevelManager::Instance->pauseBackground) || Fail(error, "the pause button opened no panel");
}

// The pause panel's Leave button, which asks first.
bool LeavePanel(Scene& scene, std::string& error) {
    if (!PausePanel(scene, error)) return false;
    GameObject* leave = scene.FindObject("btnExit");
    if (!leave) return Fail(error, "the pause panel has no Leave button");
    if (!Tap(*leave, "btnExit", error)) return false;
    return Shown(scene.FindObject("confirmLeave")) || Fail(error, "Leave asked nothing");
}

// The knight falls to a blow as large as his health, the call every enemy's strike makes.
// Through the pause panel's Settings button, as a player opens it.
bool SettingsPanel(Scene& scene, std::string& error) {
    if (!PausePanel(scene, error)) return false;
    GameObject* open = scene.FindObject("btnSettings");
    if (!open) return Fail(error, "the pause panel has no Settings button");
    if (!Tap(*open, "btnSettings", error)) return false;
    GameObject* screen = scene.FindObject("settingsScreen");
    return (screen && screen->activeInHierarchy()) || Fail(error, "the Settings button opened no screen");
}

bool LosePanel(std::string& error) {
    if (!PastStart(error)) return false;
    KnightController* knight = KnightController::Instance;
    if (!knight) return Fail(error, "no knight");
    knight->TakeDamage(1e6f);
    LevelManager& lm = *LevelManager::Instance;
    // Either button will do. The wait is at most 720 frames, 12 seconds at 60 a second.
    if (!RunUntil([&] { return Shown(lm.btnToKingDomUpper) || Shown(lm.btnToKingDomLower); }, 60 * 12))
        return Fail(error, "the lose panel showed no buttons");
    return true;
}

// The bot plays from the level's first frame, with no wait for the opening panel. The condition
// handed to RunUntil also does the playing: each call takes one step and returns false, so that a
// frame runs on that input. The limit is 36000 frames, 10 minutes at 60 a second.
bool WinPanel(Scene& scene, std::string& error) {
    if (!LevelManager::Instance) return Fail(error, "no level manager");
    LevelBot bot(scene);
    LevelManager& lm = *LevelManager::Instance;
    // The advertisement that comes before the buttons holds the level until it is closed, as a
    // player closes it.
    const bool won = RunUntil(
        [&] {
            // A loss ends the loop as well, with won set to true; the check after the loop asks
            // for the win button and so turns a loss into an error.
            if (Shown(lm.btnToKingDom) || Shown(lm.imgLose)) return true;
            if (InterstitialManager::Instance && InterstitialManager::Instance->IsShowing()) {
                // Without this, a control the bot was holding would stay pressed while the
                // advertisement is up.
                bot.ReleaseAll();
                eng::ScriptedInput::Tap("AdClose");
            } else {
                bot.Step();
            }
            return false;
        },
        60 * 60 * 10);
    // Runs after a win, a loss and a timeout alike, so nothing stays held once the bot is gone.
    bot.ReleaseAll();
    eng::Engine::RunFrames(2);
    if (!won || !Shown(lm.btnToKingDom)) return Fail(error, "the bot did not win the level");
    return true;
}

// The lose panel offers the revive video only when the network is there; these two pictures
// say which, whatever this machine's network.
eng::Network::InterfaceSource& SavedSource() {
    // Keeps the replaced source between building the scene and running its recipe, which are
    // separate calls.
    static eng::Network::InterfaceSource previous;
    return previous;
}
void BuildLevelWithNetwork(Scene& scene, bool online) {
    // Set before the build, so the level finds it in place while starting. The call hands back the
    // source it replaces.
    SavedSource() = eng::Network::SetInterfaceSource(eng::Network::FixedSource(online));
    LevelScene::Build(scene, kPanelLevel);
}
bool RestoreNetwork(bool ok) {
    // Moves the saved source out, so one restore belongs to one build. Taking the result as an
    // argument fixes the order: in RestoreNetwork(LosePanel(e)) the panel runs first, and the
    // network is put back on failure too.
    eng::Network::SetInterfaceSource(std::move(SavedSource()));
    return ok;
}

// Kingdom and Level fit the builders to the signature Register takes. The argument is dropped here
// because the recipe gets it as well.
void Kingdom(Scene& s, std::string_view) { KingdomScene::Build(s); }
void Level(Scene& s, std::string_view) { LevelScene::Build(s, kPanelLevel); }

}  // namespace

// Searches depth first and starts with root itself, so the first match wins where a name occurs
// twice. Hidden objects are found too; callers that care must test for that.
GameObject* FindUnder(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (GameObject* c : root.children())
        if (GameObject* g = FindUnder(*c, name)) return g;
    return nullptr;
}

// The tests run in an order that gives each failure its own message: no such object, no Selectable
// on it, or not active.
bool Tap(GameObject& root, std::string_view name, std::string& error) {
    GameObject* g = FindUnder(root, name);
    if (!g) return Fail(error, "no button \"" + std::string(name) + "\" under " + root.name());
    auto* widget = g->GetComponent<eng::Selectable>();
    if (!widget) return Fail(error, "\"" + std::string(name) + "\" is not a button");
    if (!g->activeInHierarchy()) return Fail(error, "\"" + std::string(name) + "\" is not on screen");
    eng::ScriptedInput::TapWidget(*widget);
    // Gives the game two frames to answer before the caller looks at the result.
    eng::Engine::RunFrames(2);
    return true;
}

// Arrival is decided by the place the menu reports, not by distance. An unknown place has no
// building, so door stays null and it fails with the same message as a missing manager.
bool WalkTo(Scene& scene, std::string_view place, std::string& error) {
    MenuManager* menu = MenuManager::Instance;
    KnightController* knight = KnightController::Instance;
    const char* building = BuildingOf(place);
    GameObject* door = building ? scene.FindObject(building) : nullptr;
    if (!menu || !knight || !door) return Fail(error, "no building for \"" + std::string(place) + "\" here");
    if (menu->place == place) return true;
    // The side is chosen once: a knight at x 3 and a door at x 10 give MoveRight, held until the
    // place is reported or kWalkFrames have passed.
    const bool right = door->transform().position().x > knight->transform().position().x;
    const char* binding = right ? "MoveRight" : "MoveLeft";
    eng::ScriptedInput::Press(binding);
    const bool there = RunUntil([&] { return menu->place == place; }, kWalkFrames);
    // Released whether or not he arrived, or he would walk on into whatever comes next.
    eng::ScriptedInput::Release(binding);
    // Coming to a stop.
    eng::Engine::RunFrames(20);
    // Tested again after the stop, as he may have slid on past the doorway. building cannot be
    // null here, since door was found through it.
    if (!there || menu->place != place)
        return Fail(error, "the knight never reached the " + std::string(building));
    return true;
}

// The knight must be standing at the door when the binding is tapped, so the walk comes first. A
// place that has no screen ends in the error below, as Shown takes null.
bool Enter(Scene& scene, std::string_view place, std::string& error) {
    if (!WalkTo(scene, place, error)) return false;
    eng::ScriptedInput::Tap("Enter");
    eng::Engine::RunFrames(2);
    GameObject* screen = MenuManager::Instance->ScreenOf(place);
    if (!Shown(screen)) return Fail(error, "the enter button opened no screen at " + std::string(place));
    return true;
}

// These are the names OpenKingdomScreen accepts; one added here needs a branch there as well.
std::vector<std::string> KingdomScreenNames() {
    std::vector<std::string> names = {"pet", "shop"};
    for (const ShopPage& p : kShopPages) names.push_back(std::string("shop/") + p.name);
    names.insert(names.end(), {"skill", "skill/abilities", "trophy", "map"});
    for (int stage = 1; stage <= UILevelsManager::kStages; ++stage)
        names.push_back("map/" + std::to_string(stage));
    names.insert(names.end(), {"pause", "video-offer"});
    return names;
}

// Works on a kingdom that is already running, where the registered scenes build their own. A name
// that matches no branch falls through to the error at the end.
bool OpenKingdomScreen(Scene& scene, std::string_view name, std::string& error) {
    if (!MenuManager::Instance) return Fail(error, "not the kingdom");
    if (name == "pet") return Enter(scene, "Pet", error);
    if (name == "shop") return Enter(scene, "Shop", error);
    // The empty argument stops ShopScreen at the tab's page, with no card opened.
    for (const ShopPage& p : kShopPages)
        if (name == std::string("shop/") + p.name) return ShopScreen(scene, p, "", error);
    if (name == "skill") return Enter(scene, "Skill", error);
    if (name == "skill/abilities") return SkillScreen(scene, true, "", error);
    if (name == "trophy") return Enter(scene, "Trophy", error);
    if (name == "map") return Enter(scene, "Battle", error);
    // Reads a single digit: map/3 gives 3, while map/0 and map/10 go on to the final error. The
    // size is tested before name[4] is read. Stages above 9 would need another way of reading the
    // number.
    if (name.starts_with("map/") && name.size() == 5 && name[4] >= '1' &&
        name[4] - '0' <= UILevelsManager::kStages)
        return MapScreen(scene, name[4] - '0', error);
    if (name == "pause") {
        GameObject* pause = scene.FindObject("btnPause");
        if (!pause || !LevelManager::Instance) return Fail(error, "the kingdom has no pause button");
        if (!Tap(*pause, "btnPause", error)) return false;
        return Shown(LevelManager::Instance->pauseBackground) ||
               Fail(error, "the pause button opened no panel");
    }
    if (name == "video-offer") {
        RewardManager* reward = RewardManager::Instance;
        if (!reward || !reward->btnGetCoins) return Fail(error, "the kingdom has no coin offer");
        // The offer comes up on a random share of visits; its own step brings it up here.
        reward->ShowButtonGetCoins();
        if (!Tap(*reward->btnGetCoins, "btnGetCoins", error)) return false;
        return Shown(reward->imgWatchAdBG) || Fail(error, "the coin offer asked nothing");
    }
    return Fail(error, "no kingdom screen \"" + std::string(name) + "\"");
}

// Pairs scene names with a builder and, where the screen has to be reached by play, with a recipe
// for the built scene. The recipes get the argument, which the pages with cards read as a card
// number.
void Register() {
    using eng::NamedScenes::Register;
    Register(
        "loading", "the loading screen", [](Scene& s, std::string_view) { BuildGameLoadingScene(s); }, {},
        [](std::string_view) { return 0; });
    for (const ShopPage& p : kShopPages) {
        // Points into the constant table, so the function can keep it after the loop has ended.
        const ShopPage* page = &p;
        Register(std::string("shop/") + p.name,
                 std::string("the armory's ") + p.name + " (shop/" + p.name + "/N: the Nth card's detail)",
                 Kingdom, [page](Scene& s, std::string_view arg, std::string& e) {
                     return ShopScreen(s, *page, arg, e);
                 });
    }
    Register("pets", "the pet shop (pets/N: the Nth pet's detail)", Kingdom, PetScreen);
    Register("skills", "the skill hall's skills (skills/N: the Nth card's detail)", Kingdom,
             [](Scene& s, std::string_view arg, std::string& e) { return SkillScreen(s, false, arg, e); });
    Register("abilities", "the skill hall's abilities (abilities/N: the Nth card's detail)", Kingdom,
             [](Scene& s, std::string_view arg, std::string& e) { return SkillScreen(s, true, arg, e); });
    // stage is copied into the function, so each scene keeps its own number.
    for (int stage = 1; stage <= UILevelsManager::kStages; ++stage)
        Register("map/" + std::to_string(stage), "the stage map at stage " + std::to_string(stage), Kingdom,
                 [stage](Scene& s, std::string_view, std::string& e) { return MapScreen(s, stage, e); });
    // Stops after the walk without tapping Enter, so the pet shop's screen stays closed.
    Register("door", "the kingdom with the knight at the pet shop's door", Kingdom,
             [](Scene& s, std::string_view, std::string& e) { return WalkTo(s, "Pet", e); });
    Register("trophies", "the trophy hall", Kingdom,
             [](Scene& s, std::string_view, std::string& e) { return Enter(s, "Trophy", e); });
    Register("panel/pause", "a level's pause panel", Level,
             [](Scene& s, std::string_view, std::string& e) { return PausePanel(s, e); });
    Register("panel/leave", "a level's pause panel asking to leave", Level,
             [](Scene& s, std::string_view, std::string& e) { return LeavePanel(s, e); });
    Register("panel/settings", "the settings screen, from a level's pause panel", Level,
             [](Scene& s, std::string_view, std::string& e) { return SettingsPanel(s, e); });
    Register("panel/win", "a level's win panel, after the bot has won it", Level,
             [](Scene& s, std::string_view, std::string& e) { return WinPanel(s, e); });
    // This scene and the next share one recipe and differ in the network they are built with. Both
    // must restore it, as the replaced source would otherwise stay in force for later scenes.
    Register(
        "panel/lose", "a level's lose panel, with no network for the revive offer",
        [](Scene& s, std::string_view) { BuildLevelWithNetwork(s, false); },
        [](Scene&, std::string_view, std::string& e) { return RestoreNetwork(LosePanel(e)); });
    Register(
        "panel/revive", "a level's lose panel offering the revive video",
        [](Scene& s, std::string_view) { BuildLevelWithNetwork(s, true); },
        [](Scene&, std::string_view, std::string& e) { return RestoreNetwork(LosePanel(e)); });
}

}  // namespace ScreenRecipes
