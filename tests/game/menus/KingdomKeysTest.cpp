// The real kingdom played with the keyboard and with a game controller only, through the key
// map the game ships (content/input/bindings.json): walking to a building, opening its
// screen, moving the highlight, buying, closing, turning tabs and map pages, the pause panel
// and its volumes, and leaving a level through its pause panel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/SdlInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/UILevelsManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "game/services/SoundManager.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

// What a player does, and the key and the pad button that do it.
enum class Act {
    WalkLeft,
    WalkRight,
    Enter,
    Up,
    Down,
    Left,
    Right,
    Press,
    Back,
    NextTab,
    PreviousTab,
    Pause
};
struct Control {
    SDL_Scancode key;
    SDL_GameControllerButton pad;
};
// Some acts share a control, and the screen decides what it means. On the pad Enter and Up are
// both the d-pad's up; on the keyboard Back and Pause are both Escape. WalkLeft and Left are the
// same control on both devices, as are WalkRight and Right.
Control ControlOf(Act a) {
    switch (a) {
        case Act::WalkLeft:
            return {SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
        case Act::WalkRight:
            return {SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
        case Act::Enter:
            return {SDL_SCANCODE_S, SDL_CONTROLLER_BUTTON_DPAD_UP};
        case Act::Up:
            return {SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP};
        case Act::Down:
            return {SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN};
        case Act::Left:
            return {SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
        case Act::Right:
            return {SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
        case Act::Press:
            return {SDL_SCANCODE_RETURN, SDL_CONTROLLER_BUTTON_A};
        case Act::Back:
            return {SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B};
        case Act::NextTab:
            return {SDL_SCANCODE_TAB, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
        case Act::PreviousTab:
            return {SDL_SCANCODE_Q, SDL_CONTROLLER_BUTTON_LEFTSHOULDER};
        case Act::Pause:
            return {SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_START};
    }
    // Each Act returns from the switch, so only a value outside the enum gets here. A new Act
    // needs its own case, or it falls through to this zeroed pair.
    return {};
}

enum class Device { Keyboard, Pad };

// The desktop's input converter over the shipped key map, fed SDL events as a window would.
class Player {
public:
    // The key map is filled before the converter is created over it, so the converter never starts
    // with an empty one.
    Player(eng::TestScene& t, Device d) : t_(t), device_(d) {
        bindings_.LoadDefaults(eng::KeyBindings::DefaultsPath());
        input_ = std::make_unique<eng::SdlInput>(bindings_);
    }
    // Sends one half of a press, down or up, and runs no frame. The caller decides how many frames
    // pass while the key is held.
    void Hold(Act a, bool down) {
        const Control c = ControlOf(a);
        SDL_Event e{};
        if (device_ == Device::Keyboard) {
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            // Only the scancode is set; the rest of the event stays zero. Bindings are therefore
            // exercised by physical key position and not by the character a layout gives.
            e.key.keysym.scancode = c.key;
        } else {
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.which = 0;
            e.cbutton.button = static_cast<Uint8>(c.pad);
        }
        input_->Handle(e);
    }
    // For keys that are no Act of their own, such as Shift held around a Tap(). Always a keyboard
    // event, whatever device the player has.
    void Key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        input_->Handle(e);
    }
    // One frame with the key down and one with it up, so each repeat is a new press and not one
    // long hold. Four taps take eight frames.
    void Tap(Act a, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Hold(a, true);
            t_.Frame();
            Hold(a, false);
            t_.Frame();
        }
    }
    // Holds a walk until `arrived` holds (at most 15 s of walking).
    template <class Pred>
    bool WalkUntil(Act a, Pred arrived) {
        Hold(a, true);
        const bool ok = t_.RunUntil(arrived, 900);
        // Let go whether or not the place was reached, so a failed walk does not leave the key
        // down. The two frames after it let the release take effect before the next key.
        Hold(a, false);
        t_.RunFrames(2);
        return ok;
    }

private:
    // Held by reference, so the scene has to outlive the player; the tests declare it first.
    eng::TestScene& t_;
    Device device_;
    // Declared before input_, so it is built earlier and destroyed later than the converter that
    // was given it.
    eng::KeyBindings bindings_;
    std::unique_ptr<eng::SdlInput> input_;
};

// Also the suffix of the generated test names, where GoogleTest takes only letters, digits and
// underscores.
const char* Name(Device d) { return d == Device::Keyboard ? "keyboard" : "pad"; }

// The TEST_P cases run once per device. The TEST_F cases on this same fixture have no parameter,
// so they must not call GetParam() and name Device::Keyboard themselves.
class KingdomKeysTest : public ::testing::TestWithParam<Device> {
protected:
    // The queue is shared by the whole process, so it is emptied on both sides of a test: a press
    // left by one must not act in the next.
    KingdomKeysTest() { eng::InputQueue::Get().Clear(); }
    ~KingdomKeysTest() override {
        eng::InputQueue::Get().Clear();
        // A test may end with the game paused, as the quitting one does. Time scale is global and
        // pausing sets it to 0, so without this the next test would start with time stopped.
        eng::Time::SetTimeScale(1);
    }

    // A player with coins and levels enough for the first pet.
    static void WriteSave(int coins) {
        GameInfos g = Constants().GetDefaultGameInfos();
        g.totalCoins = coins;
        g.level = 30;
        // Call this before building the scene, which takes its profile from the save. An ASSERT in
        // a helper leaves only the helper, so the test itself runs on after a failed write.
        ASSERT_TRUE(SaveLoadSystem::SaveGame(g));
    }
    // Reads the save afresh at each call. If none can be loaded the test is marked failed and the
    // default values are returned, so the caller still has something to compare.
    static GameInfos Saved() {
        std::optional<GameInfos> g = SaveLoadSystem::LoadGame();
        EXPECT_TRUE(g.has_value());
        return g.value_or(Constants().GetDefaultGameInfos());
    }
    // Null both when the scene has no navigator and when nothing is highlighted.
    static eng::Selectable* Focused(eng::TestScene& t) {
        auto* nav = t.FindComponent<eng::FocusNavigator>();
        return nav ? nav->focused() : nullptr;
    }
    static bool HighlightShown(eng::TestScene& t) {
        const eng::GameObject* h = t.Find("FocusHighlight");
        // Looks at the first child and at its parents' state too: the FocusHighlight object may
        // exist while the frame it draws is off.
        return h && h->GetChild(0).activeInHierarchy();
    }
    static std::string CounterOf(eng::GameObject* screen) {
        eng::GameObject* coins = screen->FindChild("panel")->FindChild("coins")->FindChild("txtCoins");
        return coins->GetComponent<eng::Text>()->text();
    }

    adstest::AdsSandbox ads;
};

TEST_P(KingdomKeysTest, ABuyMadeWithTheKeysReachesTheSaveAndEveryCoinCounter) {
    SCOPED_TRACE(Name(GetParam()));
    WriteSave(20000);
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.Frame();
    Player p(t, GetParam());
    MenuManager& menu = *MenuManager::Instance;

    // Standing at no building, the enter button is covered and its key opens nothing.
    EXPECT_TRUE(menu.btnDisable->activeSelf());
    p.Tap(Act::Enter);
    // On the pad this was the d-pad's up, which also moves a highlight, so the check below makes
    // sure that none appeared either.
    EXPECT_FALSE(menu.imgPet->activeSelf() || menu.imgLevel->activeSelf());
    EXPECT_FALSE(HighlightShown(t)) << "nothing to walk between on the road";

    ASSERT_TRUE(p.WalkUntil(Act::WalkLeft, [&] { return menu.place == "Pet"; }));
    p.Tap(Act::Enter);
    ASSERT_TRUE(menu.imgPet->activeSelf());
    EXPECT_TRUE(HighlightShown(t));
    EXPECT_EQ(Focused(t)->gameObject().parent()->name(), "cardHecky") << "a screen opens on its first item";

    // Along the cards to the first pet's, open it: the highlight starts on its buy button.
    for (int i = 0; i < 20; ++i) {
        // At most twenty steps, so a highlight that never reaches the card ends in the assertion
        // after the loop and not in an endless test. If it starts there, no key is pressed.
        eng::Selectable* f = Focused(t);
        ASSERT_NE(f, nullptr);
        if (f->gameObject().parent()->name() == "cardHecky") break;
        p.Tap(Act::Right);
    }
    ASSERT_EQ(Focused(t)->gameObject().parent()->name(), "cardHecky");
    p.Tap(Act::Press);
    ASSERT_TRUE(menu.imgPet1Detail->activeSelf());
    ASSERT_EQ(Focused(t)->gameObject().name(), "btnBuy");
    p.Tap(Act::Press);

    const int left = 20000 - Constants().HECKY_UNLOCK_MONEY;
    EXPECT_EQ(KnightInfosController::Instance->totalCoins, left);
    // Read while the detail is still open: the purchase is saved at once and does not wait for the
    // screen to close.
    EXPECT_EQ(Saved().totalCoins, left);
    EXPECT_EQ(t.Get("txtCoin").GetComponent<eng::Text>()->text(), std::to_string(left)) << "the HUD";
    // Only the pet screen is open, yet the shop's and the skill screen's counters must be right as
    // well, since the player may go there next.
    for (eng::GameObject* screen : {menu.imgPet, menu.imgShop, menu.imgSkill})
        EXPECT_EQ(CounterOf(screen), std::to_string(left)) << screen->name();

    // Back closes the detail first, then the screen.
    p.Tap(Act::Back);
    EXPECT_FALSE(menu.imgPet1Detail->activeSelf());
    EXPECT_TRUE(menu.imgPet->activeSelf());
    p.Tap(Act::Back);
    EXPECT_FALSE(menu.imgPet->activeSelf());
    EXPECT_FALSE(HighlightShown(t));
}

TEST_P(KingdomKeysTest, ThePausePanelSetsBothVolumesAndResumingSavesThem) {
    SCOPED_TRACE(Name(GetParam()));
    WriteSave(100);
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.Frame();
    Player p(t, GetParam());
    LevelManager& lm = *t.FindComponent<LevelManager>();
    SoundManager& sound = *SoundManager::Instance;

    p.Tap(Act::Pause);
    ASSERT_TRUE(lm.pauseBackground->activeSelf());
    // Time stands still from here on, but the taps below must still move the highlight and the
    // sliders.
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_EQ(Focused(t)->gameObject().name(), "btnResume");
    // Up to the effects slider, four steps up; up to the music slider, four steps down.
    p.Tap(Act::Up);
    ASSERT_EQ(Focused(t), sound.sliderSFX);
    // Each tap moves a slider by a tenth. Both start at 0.5, so four up give 0.9 here and four
    // down give 0.1 for the music.
    p.Tap(Act::Right, 4);
    p.Tap(Act::Up);
    ASSERT_EQ(Focused(t), sound.sliderMusic);
    p.Tap(Act::Left, 4);
    EXPECT_NEAR(sound.sliderMusic->value(), 0.1f, 1e-4);
    EXPECT_NEAR(sound.sliderSFX->value(), 0.9f, 1e-4);
    EXPECT_NEAR(Saved().musicVolume, 0.5f, 1e-6) << "nothing saved while paused";

    // Back on the pause panel means resume, and resuming is what writes the volumes. The save
    // still held 0.5 for the music just before.
    p.Tap(Act::Back);
    EXPECT_FALSE(lm.pauseBackground->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    const GameInfos saved = Saved();
    EXPECT_NEAR(saved.musicVolume, 0.1f, 1e-4);
    EXPECT_NEAR(saved.sfxVolume, 0.9f, 1e-4);
    EXPECT_EQ(saved.totalCoins, 100);
}

// Quit on the pause panel, Ctrl+Q and closing the window all end the game with the volumes
// just set on the panel saved first.
TEST_P(KingdomKeysTest, QuittingFromThePausePanelSavesTheVolumesJustSet) {
    SCOPED_TRACE(Name(GetParam()));
    for (const bool button : {true, false}) {
        SCOPED_TRACE(button ? "the Quit button" : "the window closed");
        WriteSave(100);
        // The quit request is a global flag. Left over from an earlier pass it would satisfy the
        // check below without anything having asked to quit.
        eng::PlatformEvents::ClearQuit();
        eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
        t.Frame();
        Player p(t, GetParam());
        SoundManager& sound = *SoundManager::Instance;
        p.Tap(Act::Pause);
        p.Tap(Act::Up);
        ASSERT_EQ(Focused(t), sound.sliderSFX);
        // Three tenths down from 0.5 leaves 0.2, the value the save must hold after quitting.
        p.Tap(Act::Left, 3);
        if (button) {
            // Down below the round buttons to the row of Settings and Quit, then along it.
            p.Tap(Act::Down, 2);
            // Steps along the row until the highlight is on Quit, three steps at most. The null
            // check comes before the name is read.
            for (int i = 0; i < 3 && Focused(t) && Focused(t)->gameObject().name() != "btnQuit"; ++i)
                p.Tap(Act::Right);
            ASSERT_NE(Focused(t), nullptr);
            ASSERT_EQ(Focused(t)->gameObject().name(), "btnQuit");
            EXPECT_EQ(t.Get("btnQuit").FindChild("Label")->GetComponent<eng::Text>()->text(), "Quit");
            p.Tap(Act::Press);
        } else {
            eng::PlatformEvents::RequestQuit();
        }
        EXPECT_TRUE(eng::PlatformEvents::quitRequested());
        // No frame runs after RequestQuit() in the second pass, so the volumes have to be saved
        // within the request itself and not by a later update.
        EXPECT_NEAR(Saved().sfxVolume, 0.2f, 1e-4);
        EXPECT_EQ(Saved().totalCoins, 100);
        // Cleared again so that the request does not reach the next test.
        eng::PlatformEvents::ClearQuit();
    }
}

TEST_P(KingdomKeysTest, TabsTurnTheSkillPagesAndTheMapPagesAndPressPicksALevel) {
    SCOPED_TRACE(Name(GetParam()));
    WriteSave(0);
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.Register(2, "Level1", [](eng::Scene& s) { s.CreateObject("Level1Loaded"); });
    t.Frame();
    Player p(t, GetParam());
    MenuManager& menu = *MenuManager::Instance;
    UILevelsManager& levels = *UILevelsManager::Instance;
    const eng::Text& stage = *levels.txtStage;

    ASSERT_TRUE(p.WalkUntil(Act::WalkRight, [&] { return menu.place == "Battle"; }));
    p.Tap(Act::Enter);
    ASSERT_TRUE(menu.imgLevel->activeSelf());
    // The save is new, so the level to play next is the first button of the first stage.
    EXPECT_EQ(Focused(t), levels.imgStage1->GetChild(0).GetComponent<eng::Button>())
        << "the level to play next";
    p.Tap(Act::NextTab);
    EXPECT_EQ(stage.text(), "STAGE 2");
    // Two taps from stage 2: the first goes back to stage 1, the second must do nothing. Map pages
    // stop at the end, unlike the skill tabs below, which go round.
    p.Tap(Act::PreviousTab, 2);
    EXPECT_EQ(stage.text(), "STAGE 1") << "the first page's cover blocks the key like a finger";
    p.Tap(Act::Back);
    EXPECT_FALSE(menu.imgLevel->activeSelf());

    ASSERT_TRUE(p.WalkUntil(Act::WalkRight, [&] { return menu.place == "Skill"; }));
    p.Tap(Act::Enter);
    ASSERT_TRUE(menu.imgSkill->activeSelf());
    p.Tap(Act::NextTab);
    EXPECT_TRUE(menu.imgAbilities->activeSelf());
    EXPECT_FALSE(menu.imgSkills->activeSelf());
    p.Tap(Act::NextTab);
    EXPECT_TRUE(menu.imgSkills->activeSelf());
    // With two tabs, one step back from the first lands on the last, the same page a step forward
    // would give.
    p.Tap(Act::PreviousTab);
    EXPECT_TRUE(menu.imgAbilities->activeSelf());
    p.Tap(Act::Back);
    EXPECT_FALSE(menu.imgSkill->activeSelf());

    // Back to the gate: the map opens on the level to play, and pressing it loads it.
    ASSERT_TRUE(p.WalkUntil(Act::WalkLeft, [&] { return menu.place == "Battle"; }));
    p.Tap(Act::Enter);
    p.Tap(Act::Press);
    // Loading takes some frames, so the scene is run until the object appears, sixty frames at
    // most.
    EXPECT_TRUE(t.RunUntil([&] { return t.Find("Level1Loaded") != nullptr; }, 60));
}

// A message put up over a detail panel ("Reach level 5 to buy") has the keys while it is up:
// the highlight sits on its OK, a press there does not buy again, and Back closes the message
// first, then the detail, then the screen.
TEST_P(KingdomKeysTest, AMessageHasTheKeysWhileUpAndBackClosesItBeforeWhatLiesUnder) {
    SCOPED_TRACE(Name(GetParam()));
    // Not WriteSave(), which gives level 30: the level must stay at its default so that the
    // purchase is refused for level while there are coins enough.
    GameInfos g = Constants().GetDefaultGameInfos();
    g.totalCoins = 20000;
    ASSERT_TRUE(SaveLoadSystem::SaveGame(g));
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.Frame();
    Player p(t, GetParam());
    MenuManager& menu = *MenuManager::Instance;
    ASSERT_TRUE(p.WalkUntil(Act::WalkLeft, [&] { return menu.place == "Shop"; }));
    p.Tap(Act::Enter);
    ASSERT_TRUE(menu.imgShop->activeSelf());
    // One step down leaves the row of tabs for the cards, then steps go left until the wanted
    // card. The limit of twelve turns a changed layout into a failed assertion.
    for (int i = 0; i < 12 && Focused(t)->gameObject().parent()->name() != "cardSword2"; ++i)
        p.Tap(i < 1 ? Act::Down : Act::Left);
    ASSERT_EQ(Focused(t)->gameObject().parent()->name(), "cardSword2");
    p.Tap(Act::Press);
    ASSERT_TRUE(menu.imgShopSword1Detail->activeSelf());
    ASSERT_EQ(Focused(t)->gameObject().name(), "btnBuy");
    p.Tap(Act::Press);
    // The message belongs to the shop's panel and not to the detail, so it can be up while the
    // detail stays open under it.
    eng::GameObject* notice = menu.imgShop->FindChild("panel")->FindChild("imgNotifyPanel");
    ASSERT_TRUE(notice->activeSelf());
    EXPECT_EQ(Focused(t)->gameObject().name(), "btnCloseNotify") << "the highlight left the buy button";
    p.Tap(Act::Press);
    EXPECT_FALSE(notice->activeSelf()) << "the press was OK, not another buy";
    // Neither press cost anything: the first was refused and the second only closed the message.
    EXPECT_EQ(KnightInfosController::Instance->totalCoins, 20000);
    p.Tap(Act::Press);
    ASSERT_TRUE(notice->activeSelf()) << "the buy again, with the highlight back on it";
    // From here three Backs peel off one layer each: message, detail, screen. Each check between
    // them catches a Back that closes two at once.
    p.Tap(Act::Back);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(menu.imgShopSword1Detail->activeSelf()) << "Back closed the message, not the detail";
    p.Tap(Act::Back);
    EXPECT_FALSE(menu.imgShopSword1Detail->activeSelf());
    EXPECT_TRUE(menu.imgShop->activeSelf());
    p.Tap(Act::Back);
    EXPECT_FALSE(menu.imgShop->activeSelf());
}

// Runs every TEST_P once with each device and ends its name in "keyboard" or "pad", so a failure
// tells which one broke.
INSTANTIATE_TEST_SUITE_P(Devices, KingdomKeysTest, ::testing::Values(Device::Keyboard, Device::Pad),
                         [](const auto& info) { return std::string(Name(info.param)); });

// A tab chosen with a touch or a click takes the highlight from the tab it left, so the keys
// go on from the page shown; a highlight left among the cards stays there.
TEST_F(KingdomKeysTest, TheHighlightFollowsATabChosenByATouch) {
    struct Case {
        const char* place;
        // Member pointers, because the MenuManager they apply to exists only after each pass has
        // built its scene.
        eng::GameObject* MenuManager::*page;   // shown first
        eng::GameObject* MenuManager::*other;  // its tab is touched
    };
    const Case cases[] = {
        {"Skill", &MenuManager::imgSkillsCategory, &MenuManager::imgAbilitiesCategory},
        {"Shop", &MenuManager::imgShopSwordsCategory, &MenuManager::imgShopGlovesCategory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        WriteSave(0);
        eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
        t.Frame();
        Player p(t, Device::Keyboard);
        MenuManager& menu = *MenuManager::Instance;
        // Puts the knight at the place without the walk, which other tests cover.
        menu.EnterPlace(c.place);
        p.Tap(Act::Enter);
        const auto tab = [&](eng::GameObject* MenuManager::*which) {
            return (menu.*which)->GetComponent<eng::Selectable>();
        };
        ASSERT_EQ(Focused(t), tab(c.page)) << "a screen opens on its chosen tab";
        // The touch goes to the widget directly and not through the player's keys, so only the
        // change of page can bring the highlight along.
        eng::ScriptedInput::TapWidget(*tab(c.other));
        t.RunFrames(2);
        EXPECT_EQ(Focused(t), tab(c.other));
        // Both touched tabs are the last of their row, so one step on goes round to the first,
        // which is the page shown at the start.
        p.Tap(Act::NextTab);
        EXPECT_EQ(Focused(t), tab(c.page)) << "the next tab round from the touched one";
        p.Tap(Act::Right);
        eng::Selectable* away = Focused(t);
        ASSERT_NE(away, tab(c.page));
        // Two frames with no input: the highlight may follow only when the tab changes. Following
        // the chosen tab on every frame would pull it back here.
        t.RunFrames(2);
        EXPECT_EQ(Focused(t), away) << "moved off by the keys, the highlight stays put";
    }
}

TEST_F(KingdomKeysTest, ShiftTabGoesBackAWholeTab) {
    WriteSave(0);
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.Frame();
    Player p(t, Device::Keyboard);
    MenuManager& menu = *MenuManager::Instance;
    menu.EnterPlace("Shop");
    p.Tap(Act::Enter);
    ASSERT_TRUE(menu.imgShop->activeSelf() && menu.imgSwords->activeSelf());
    // Shift stays down through the whole Tap(), both its frames, and is let go only after Tab is
    // up.
    p.Key(SDL_SCANCODE_LSHIFT, true);
    p.Tap(Act::NextTab);
    p.Key(SDL_SCANCODE_LSHIFT, false);
    t.Frame();
    EXPECT_TRUE(menu.imgGloves->activeSelf()) << "from the first tab back round to the last";
    // Without Shift the same key goes forward again, from the last tab round to the first, which
    // also shows that the release was noticed.
    p.Tap(Act::NextTab);
    EXPECT_TRUE(menu.imgSwords->activeSelf());
}

TEST_F(KingdomKeysTest, ExitFromALevelsPauseKeepsTheVolumesAndNothingElse) {
    WriteSave(100);
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level1");
    t.Register(1, "Kingdom", [](eng::Scene& s) { KingdomScene::Build(s); });
    t.Frame();
    Player p(t, Device::Keyboard);
    // Raises the total in memory to 150 while the save still says 100. The exit must store the
    // volumes without carrying these 50 coins along.
    KnightInfosController::Instance->AddCoins(50);  // picked up, but the level is walked out of

    p.Tap(Act::Pause);
    LevelManager& lm = *t.FindComponent<LevelManager>();
    ASSERT_TRUE(lm.pauseBackground->activeSelf());
    // The first step up reaches the effects slider and the second the music slider, so two steps
    // down come back to the row of buttons.
    p.Tap(Act::Up);
    p.Tap(Act::Up);
    ASSERT_EQ(Focused(t), SoundManager::Instance->sliderMusic);
    p.Tap(Act::Left, 3);
    p.Tap(Act::Down, 2);
    ASSERT_EQ(Focused(t)->gameObject().name(), "btnExit") << "the button under the sliders' middle";
    p.Tap(Act::Left);
    ASSERT_EQ(Focused(t)->gameObject().name(), "btnResume");
    p.Tap(Act::Right);
    ASSERT_EQ(Focused(t)->gameObject().name(), "btnExit");
    p.Tap(Act::Press);
    // Leaving asks first: Back keeps the level (and the pause panel), Press on Leave goes.
    ASSERT_EQ(Focused(t)->gameObject().name(), "btnStay");
    p.Tap(Act::Back);
    ASSERT_TRUE(lm.pauseBackground->activeSelf()) << "Back closed the question, not the pause panel";
    ASSERT_FALSE(t.Get("confirmLeave").activeSelf());
    ASSERT_EQ(Focused(t)->gameObject().name(), "btnExit");
    p.Tap(Act::Press);
    // The question opens on Stay, so a hasty second press does not leave the level; going takes
    // one deliberate step to the left.
    p.Tap(Act::Left);
    ASSERT_EQ(Focused(t)->gameObject().name(), "btnConfirmLeave");
    p.Tap(Act::Press);
    // The Armory object marks the kingdom as built. Loading gets up to 120 frames.
    ASSERT_TRUE(t.RunUntil([&] { return t.Find("Armory") != nullptr; }, 120)) << "the kingdom loads";

    const GameInfos saved = Saved();
    EXPECT_NEAR(saved.musicVolume, 0.2f, 1e-4);
    // Still 100 and not 150, while the music volume did change: three tenths down from 0.5.
    EXPECT_EQ(saved.totalCoins, 100);
    t.Frame();
    // Instance is read again here because this is the kingdom's sound manager; its slider must
    // start from the volume that was just saved.
    EXPECT_NEAR(SoundManager::Instance->sliderMusic->value(), 0.2f, 1e-4) << "the kingdom's slider";
}

}  // namespace
