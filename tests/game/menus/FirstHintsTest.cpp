// A new player's first steps in the real kingdom and level, with the keyboard, a pad or a
// finger: the hints that name his keys, each once and never again, kept beside the save and
// out of it; the keys on the HUD's buttons; the door that says how to go in.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/SdlInput.h"
#include "engine/time/Time.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelManager.h"
#include "game/menus/DoorPrompt.h"
#include "game/menus/FirstHints.h"
#include "game/menus/KeyLabels.h"
#include "game/menus/MenuManager.h"
#include "game/profile/Constants.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "game/services/HintBook.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

enum class Device { Keyboard, Pad, Touch };
void PrintTo(Device d, std::ostream* os) {
    *os << (d == Device::Keyboard ? "keyboard" : d == Device::Pad ? "pad" : "touch");
}

struct Control {
    SDL_Scancode key;
    SDL_GameControllerButton pad;
    const char* widget;  // what a finger presses
};
constexpr Control kWalkLeft{SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, "btnMoveLeft"};
constexpr Control kWalkRight{SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "btnMoveRight"};
constexpr Control kAttack{SDL_SCANCODE_J, SDL_CONTROLLER_BUTTON_X, "btnAttack"};
constexpr Control kPause{SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_START, "btnPause"};
constexpr Control kEnter{SDL_SCANCODE_S, SDL_CONTROLLER_BUTTON_DPAD_UP, "btnEnter"};
constexpr Control kBack{SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B, "btnPause"};
constexpr Control kResume{SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_B, "btnResume"};

// The desktop's input converter over the shipped key map, fed SDL events as a window would;
// a finger lands on the widget's centre.
class Player {
public:
    Player(eng::TestScene& t, Device d) : t_(t), device_(d) {
        bindings_.LoadDefaults(eng::KeyBindings::DefaultsPath());
        input_ = std::make_unique<eng::SdlInput>(bindings_);
        input_->SetWindowSize(1920, 1080);
    }
    void Hold(const Control& c, bool down) {
        SDL_Event e{};
        if (device_ == Device::Keyboard) {
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = c.key;
        } else if (device_ == Device::Pad) {
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = static_cast<Uint8>(c.pad);
        } else {
            const eng::Vec2 at = t_.scene().GetSystem<eng::UiSystem>().ScreenCenterOf(
                *t_.Get(c.widget).GetComponent<eng::RectTransform>());
            e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 7;
            e.tfinger.x = at.x / 1920;
            e.tfinger.y = at.y / 1080;
        }
        input_->Handle(e);
    }
    template <class Pred>
    bool HoldUntil(const Control& c, Pred done, int frames = 900) {
        Hold(c, true);
        const bool ok = t_.RunUntil(done, frames);
        Hold(c, false);
        t_.RunFrames(2);
        return ok;
    }

private:
    eng::TestScene& t_;
    Device device_;
    eng::KeyBindings bindings_;
    std::unique_ptr<eng::SdlInput> input_;
};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FirstHintsTest : public ::testing::TestWithParam<Device> {
protected:
    FirstHintsTest() {
        eng::InputQueue::Get().Clear();
        eng::NoteInputDevice(eng::InputDevice::Keyboard);
        HintBook::SetKeeping(true);
    }
    ~FirstHintsTest() override {
        HintBook::SetKeeping(false);
        eng::InputQueue::Get().Clear();
        eng::NoteInputDevice(eng::InputDevice::Keyboard);
        eng::Time::SetTimeScale(1);
    }
    static const FirstHints& Hints(eng::TestScene& t) { return *t.FindComponent<FirstHints>(); }
    static std::string Bubble(eng::TestScene& t) {
        return t.Get("txtHint").GetComponent<eng::Text>()->text();
    }
    adstest::AdsSandbox ads;
};

// What each device's player reads: the keys, the pad's buttons, or nothing of either.
struct Names {
    const char* walk;   // in the move hint
    const char* enter;  // on the enter button and at the door
};
Names NamesOn(Device d) {
    switch (d) {
        case Device::Keyboard:
            return {"Walk with A and D", "S"};
        case Device::Pad:
            return {"Walk with D-pad left and D-pad right", "D-pad up"};
        case Device::Touch:
            return {"Hold the arrows to walk", ""};
    }
    return {};
}

TEST_P(FirstHintsTest, TheKingdomNamesTheKeysOfTheDeviceInUseAndEachHintComesOnce) {
    const Device device = GetParam();
    const Names names = NamesOn(device);
    ASSERT_TRUE(SaveLoadSystem::SaveGame(Constants().GetDefaultGameInfos()));
    const std::string saved = FileText(SaveLoadSystem::GetSavePath());
    {
        eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
        t.Frame();
        Player p(t, device);
        MenuManager& menu = *MenuManager::Instance;
        // The device shows itself with the first press: a step west, to the pet shop's door.
        ASSERT_TRUE(p.HoldUntil(kWalkLeft, [&] { return menu.place == "Pet"; }));
        const KeyLabels& labels = *t.FindComponent<KeyLabels>();
        const eng::Text* onEnter = labels.LabelOf(t.Get("btnEnter"));
        ASSERT_NE(onEnter, nullptr);
        EXPECT_EQ(onEnter->gameObject().parent()->activeSelf(), device != Device::Touch);
        if (device != Device::Touch) {
            EXPECT_EQ(onEnter->text(), names.enter);
        }
        const std::string door = t.Get("txtDoor").GetComponent<eng::Text>()->text();
        EXPECT_TRUE(t.Get("DoorPrompt").activeSelf());
        EXPECT_EQ(door, device == Device::Touch
                            ? "Pet shop: tap the door button to enter"
                            : std::string("Pet shop: press ") + names.enter + " to enter");
        EXPECT_NE(Hints(t).showing(), "move") << "he walked: the move hint is done";
        // East, past the start, to the battle gate: the door names itself.
        ASSERT_TRUE(p.HoldUntil(kWalkRight, [&] { return menu.place == "Battle"; }));
        EXPECT_EQ(t.Get("txtDoor").GetComponent<eng::Text>()->text().rfind("Battle gate: ", 0), 0u);
        ASSERT_TRUE(p.HoldUntil(
            kWalkRight, [&] { return menu.place.empty(); }, 120));
        EXPECT_FALSE(t.Get("DoorPrompt").activeSelf()) << "away from the doors";
    }
    // Kept beside the save, out of it: the save's bytes are as they were.
    EXPECT_EQ(FileText(SaveLoadSystem::GetSavePath()), saved);
    EXPECT_NE(FileText(HintBook::Path()).find("\"move\""), std::string::npos);
    // Back in the kingdom, the move hint never comes again.
    {
        eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
        t.RunFrames(60 * 3);
        EXPECT_NE(Hints(t).showing(), "move");
        EXPECT_EQ(Hints(t).showing(), "enter");
    }
}

TEST_P(FirstHintsTest, TheFirstBattleTeachesWalkingThenTheSwordOnceEach) {
    const Device device = GetParam();
    {
        eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level");
        t.Frame();
        Player p(t, device);
        // A first press tells the device; the board goes after 3 s, then the first hint comes.
        p.HoldUntil(
            kWalkLeft, [] { return false; }, 2);
        ASSERT_TRUE(t.RunUntil([&] { return Hints(t).showing() == "move"; }, 60 * 5));
        EXPECT_EQ(Bubble(t), NamesOn(device).walk);
        ASSERT_TRUE(p.HoldUntil(
            kWalkRight, [&] { return Hints(t).showing() != "move"; }, 60));
        ASSERT_TRUE(t.RunUntil([&] { return Hints(t).showing() == "attack"; }, 60 * 3));
        const char* attack = device == Device::Keyboard ? "Press J to swing your sword"
                             : device == Device::Pad    ? "Press X to swing your sword"
                                                        : "Tap the sword to strike";
        EXPECT_EQ(Bubble(t), attack);
        ASSERT_TRUE(p.HoldUntil(
            kAttack, [&] { return Hints(t).showing() != "attack"; }, 30));
    }
    EXPECT_TRUE(HintBook::Seen("move"));
    EXPECT_TRUE(HintBook::Seen("attack"));
    {
        eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level");
        ASSERT_TRUE(t.RunUntil([&] { return !Hints(t).showing().empty(); }, 60 * 5));
        EXPECT_EQ(Hints(t).showing(), "jump") << "the walk and the sword are known";
    }
}

// Over a shop the keys work the shop: the HUD's tags under its backdrop hide until it closes.
TEST_P(FirstHintsTest, TheKeysTagsHideWhileAScreenIsOverTheKingdom) {
    const Device device = GetParam();
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.Frame();
    Player p(t, device);
    MenuManager& menu = *MenuManager::Instance;
    ASSERT_TRUE(p.HoldUntil(kWalkLeft, [&] { return menu.place == "Pet"; }));
    const KeyLabels& labels = *t.FindComponent<KeyLabels>();
    const eng::GameObject& tag = *labels.LabelOf(t.Get("btnEnter"))->gameObject().parent();
    const eng::GameObject& pauseTag = *labels.LabelOf(t.Get("btnPause"))->gameObject().parent();
    EXPECT_EQ(tag.activeSelf(), device != Device::Touch);
    p.HoldUntil(
        kEnter, [] { return false; }, 2);
    ASSERT_TRUE(menu.imgPet->activeSelf());
    EXPECT_FALSE(tag.activeSelf());
    EXPECT_FALSE(pauseTag.activeSelf());
    if (device == Device::Touch)
        menu.OnButtonClosePanelPressed("Pet");
    else
        p.HoldUntil(
            kBack, [] { return false; }, 2);
    ASSERT_FALSE(menu.imgPet->activeSelf());
    t.RunFrames(2);
    EXPECT_EQ(tag.activeSelf(), device != Device::Touch) << "back in the kingdom";
    EXPECT_EQ(pauseTag.activeSelf(), device != Device::Touch);
}

// A hint is read at the player's pace: a pause holds it out of sight, and standing still a
// long while (reading, looking round) does not pass it by.
TEST_P(FirstHintsTest, AHintWaitsOutAPauseAndAnIdleWhile) {
    const Device device = GetParam();
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level");
    t.Frame();
    Player p(t, device);
    p.HoldUntil(
        kWalkLeft, [] { return false; }, 2);
    ASSERT_TRUE(t.RunUntil([&] { return Hints(t).showing() == "move"; }, 60 * 5));
    eng::GameObject& bubble = *t.Get("txtHint").parent();
    LevelManager& lm = *LevelManager::Instance;
    // A button acts as it is let go.
    p.HoldUntil(
        kPause, [] { return false; }, 2);
    ASSERT_TRUE(lm.pauseBackground->activeSelf());
    t.RunFrames(60 * 30);
    EXPECT_EQ(Hints(t).showing(), "move") << "the pause held it";
    EXPECT_FALSE(bubble.activeInHierarchy()) << "no bubble round the pause panel";
    const KeyLabels& labels = *t.FindComponent<KeyLabels>();
    const eng::GameObject& tag = *labels.LabelOf(t.Get("btnAttack"))->gameObject().parent();
    EXPECT_FALSE(tag.activeSelf()) << "the keys work the panel now";
    p.HoldUntil(
        kResume, [] { return false; }, 2);
    ASSERT_FALSE(lm.pauseBackground->activeSelf());
    EXPECT_TRUE(bubble.activeInHierarchy());
    EXPECT_EQ(Bubble(t), NamesOn(device).walk);
    EXPECT_EQ(tag.activeSelf(), device != Device::Touch);
    t.RunFrames(60 * 40);
    EXPECT_EQ(Hints(t).showing(), "move") << "40 s of standing still";
    EXPECT_FALSE(HintBook::Seen("attack"));
    ASSERT_TRUE(p.HoldUntil(
        kWalkRight, [&] { return Hints(t).showing() != "move"; }, 60));
    ASSERT_TRUE(t.RunUntil([&] { return Hints(t).showing() == "attack"; }, 60 * 3));
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstHintsTest,
                         ::testing::Values(Device::Keyboard, Device::Pad, Device::Touch));

// A hint file that is no JSON counts as none shown; the first hint then rewrites it whole.
TEST_F(FirstHintsTest, ADamagedHintFileCountsAsNoneShown) {
    { std::ofstream(HintBook::Path()) << "{\"shown\": [\"mo"; }
    HintBook::Reset();
    EXPECT_FALSE(HintBook::Seen("move"));
    HintBook::MarkSeen("move");
    HintBook::Reset();
    EXPECT_TRUE(HintBook::Seen("move"));
    EXPECT_FALSE(std::filesystem::exists(HintBook::Path() + ".tmp"));
}

}  // namespace
