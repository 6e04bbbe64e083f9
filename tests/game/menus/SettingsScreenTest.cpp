// The settings screen of the real kingdom and level, opened from their pause panels with the
// keys, a pad or the mouse: its choices reach settings.json and the window's listener, a new
// key or pad input reaches the game's bindings and keybindings.json, one another action has is
// named and swapped only when pressed again, and "Reset to defaults" undoes it all.
#include "game/menus/SettingsScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Storage.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Selectable.h"
#include "game/level/LevelManager.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

namespace fs = std::filesystem;
using PadInput = eng::KeyBindings::PadInput;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A player at the keyboard or a pad, through the desktop's own input converter and bindings.
class Hands {
public:
    explicit Hands(eng::TestScene& t) : t_(t) { input_ = std::make_unique<eng::SdlInput>(live()); }
    static eng::KeyBindings& live() { return eng::SdlInput::DesktopBindings(); }
    void Key(SDL_Scancode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = k;
        input_->Handle(e);
        t_.Frame();
        e.type = SDL_KEYUP;
        input_->Handle(e);
        t_.Frame();
    }
    void Button(SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        input_->Handle(e);
        t_.Frame();
        e.type = SDL_CONTROLLERBUTTONUP;
        input_->Handle(e);
        t_.Frame();
    }
    void Tap(const std::string& path) {
        eng::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        eng::ScriptedInput::TapWidget(*o->GetComponent<eng::Selectable>());
        t_.RunFrames(2);
    }
    // "rowJump/keys": a widget under a named object.
    eng::GameObject* Find(const std::string& path) const {
        const auto slash = path.find('/');
        eng::GameObject* o = t_.Find(path.substr(0, slash));
        return o && slash != std::string::npos ? o->FindChild(path.substr(slash + 1)) : o;
    }
    eng::Selectable* Focused() const {
        auto* nav = t_.FindComponent<eng::FocusNavigator>();
        return nav ? nav->focused() : nullptr;
    }
    // Moves the highlight with `step` until it is on `name` (at most 12 steps).
    bool WalkTo(const std::string& name, SDL_Scancode step) {
        for (int i = 0; i < 12; ++i) {
            if (Focused() && Focused()->gameObject().name() == name) return true;
            Key(step);
        }
        return Focused() && Focused()->gameObject().name() == name;
    }

private:
    eng::TestScene& t_;
    std::unique_ptr<eng::SdlInput> input_;
};

class SettingsScreenTest : public ::testing::Test {
protected:
    SettingsScreenTest() {
        fs::remove_all(dir_);
        previousDataDir_ = eng::AppOptions::Current().dataDir;
        eng::AppOptions::Current().dataDir = dir_.string();  // the settings folder too
        eng::Storage::Reset();
        eng::Settings::Current().Load(eng::Storage::ConfigFile(eng::Settings::kFileName));
        Hands::live().LoadDefaults(eng::KeyBindings::DefaultsPath());
        eng::InputQueue::Get().Clear();
    }
    ~SettingsScreenTest() override {
        eng::SdlInput::SetCapture({});
        Hands::live().LoadDefaults(eng::KeyBindings::DefaultsPath());
        eng::Settings::Current().Load("");
        eng::AppOptions::Current().dataDir = previousDataDir_;
        eng::Storage::Reset();
        eng::InputQueue::Get().Clear();
        eng::Time::SetTimeScale(1);
        fs::remove_all(dir_);
    }
    static std::vector<SDL_Scancode> KeysOf(const char* binding) { return Hands::live().Find(binding)->keys; }
    static std::vector<PadInput> PadOf(const char* binding) { return Hands::live().Find(binding)->pad; }
    // No key or pad input the screen lists is held by two of its actions unless the game's
    // own defaults put it there.
    static void NothingNewlyDoubled(eng::TestScene& t) {
        eng::KeyBindings defaults;
        defaults.LoadDefaults(eng::KeyBindings::DefaultsPath());
        std::vector<std::string> rows;
        eng::GameObject* list = t.Find("rows");
        for (std::size_t i = 0; list && i < list->childCount(); ++i)
            rows.push_back(list->GetChild(i).name().substr(3));
        for (const std::string& a : rows)
            for (const std::string& b : rows) {
                if (a >= b) continue;
                for (SDL_Scancode k : Hands::live().Find(a)->keys) {
                    const auto& other = Hands::live().Find(b)->keys;
                    const auto& da = defaults.Find(a)->keys;
                    const auto& db = defaults.Find(b)->keys;
                    const bool before =
                        std::count(da.begin(), da.end(), k) && std::count(db.begin(), db.end(), k);
                    EXPECT_TRUE(before || !std::count(other.begin(), other.end(), k))
                        << eng::KeyBindings::KeyName(k) << " is both " << a << "'s and " << b << "'s";
                }
            }
    }
    const fs::path dir_ = fs::temp_directory_path() / ("cw-settings-screen-" + std::to_string(::getpid()));
    std::string previousDataDir_;
    adstest::AdsSandbox ads;
};

TEST_F(SettingsScreenTest, AKeyOrPadInputAnotherActionHasIsNamedAndSwappedOnlyWhenPressedAgain) {
    eng::TestScene t([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level1");
    t.Frame();
    Hands p(t);
    p.Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(LevelManager::Instance->pauseBackground->activeSelf());
    p.Tap("btnSettings");
    ASSERT_TRUE(p.Find("settingsScreen")->activeSelf());
    SettingsScreen& screen = *t.FindComponent<SettingsScreen>();

    // A free key: Jump is K now, and Space jumps no more.
    p.Tap("rowJump/keys");
    EXPECT_TRUE(screen.waitingForInput());
    p.Key(SDL_SCANCODE_K);
    EXPECT_FALSE(screen.waitingForInput());
    EXPECT_EQ(KeysOf("Jump"), std::vector<SDL_Scancode>{SDL_SCANCODE_K});
    EXPECT_TRUE(Hands::live().IsKeyBound(SDL_SCANCODE_K));
    const std::string file = eng::Storage::ConfigFile(eng::KeyBindings::kOverrideFileName);
    EXPECT_NE(Read(file).find("\"K\""), std::string::npos) << Read(file);
    EXPECT_TRUE(p.Find("settingsScreen")->activeSelf()) << "the key pressed was the answer, not a menu key";

    // Attack's J: named, nothing changed; J again: swapped, Attack takes Jump's K.
    p.Tap("rowJump/keys");
    p.Key(SDL_SCANCODE_J);
    EXPECT_TRUE(screen.waitingForInput());
    EXPECT_NE(screen.message().find("Sword attack"), std::string::npos) << screen.message();
    EXPECT_EQ(KeysOf("Jump"), std::vector<SDL_Scancode>{SDL_SCANCODE_K});
    NothingNewlyDoubled(t);
    p.Key(SDL_SCANCODE_J);
    EXPECT_EQ(KeysOf("Jump"), std::vector<SDL_Scancode>{SDL_SCANCODE_J});
    EXPECT_EQ(KeysOf("Attack"), (std::vector<SDL_Scancode>{SDL_SCANCODE_K, SDL_SCANCODE_RETURN}));
    NothingNewlyDoubled(t);

    // Escape leaves it as it was and does not close the screen.
    p.Tap("rowAttack/keys");
    p.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(screen.waitingForInput());
    EXPECT_EQ(KeysOf("Attack"), (std::vector<SDL_Scancode>{SDL_SCANCODE_K, SDL_SCANCODE_RETURN}));
    EXPECT_TRUE(p.Find("settingsScreen")->activeSelf());

    // The pad the same way: Attack's X is named, then swapped; Back leaves it.
    p.Tap("rowJump/pad");
    p.Button(SDL_CONTROLLER_BUTTON_X);
    EXPECT_NE(screen.message().find("Sword attack"), std::string::npos) << screen.message();
    EXPECT_EQ(PadOf("Jump"), (std::vector<PadInput>{{PadInput::Kind::Button, SDL_CONTROLLER_BUTTON_A}}));
    p.Button(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(PadOf("Jump"), (std::vector<PadInput>{{PadInput::Kind::Button, SDL_CONTROLLER_BUTTON_X}}));
    EXPECT_EQ(PadOf("Attack"), (std::vector<PadInput>{{PadInput::Kind::Button, SDL_CONTROLLER_BUTTON_A}}));
    p.Tap("rowPause/pad");
    p.Button(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(PadOf("Pause"), (std::vector<PadInput>{{PadInput::Kind::Button, SDL_CONTROLLER_BUTTON_START}}));

    // The next start reads what was chosen.
    eng::KeyBindings next;
    next.LoadDefaults(eng::KeyBindings::DefaultsPath());
    next.LoadOverrides(file);
    EXPECT_EQ(next.Find("Jump")->keys, std::vector<SDL_Scancode>{SDL_SCANCODE_J});
    EXPECT_EQ(next.Find("Attack")->pad, PadOf("Attack"));

    p.Tap("btnReset");
    eng::KeyBindings defaults;
    defaults.LoadDefaults(eng::KeyBindings::DefaultsPath());
    for (const char* b : {"Jump", "Attack", "Pause"}) {
        EXPECT_EQ(KeysOf(b), defaults.Find(b)->keys) << b;
        EXPECT_EQ(PadOf(b), defaults.Find(b)->pad) << b;
    }
}

// From the kingdom's pause panel with the keys only: every choice is written at once, the
// window hears it, and Back returns to the pause panel.
TEST_F(SettingsScreenTest, TheKingdomsSettingsAreReachedAndChangedWithTheKeysAndKept) {
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.Frame();
    Hands p(t);
    int heard = 0;
    const int listener =
        eng::Settings::Current().AddListener([&heard](const auto&, const auto&) { ++heard; });
    p.Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(p.WalkTo("btnSettings", SDL_SCANCODE_DOWN));
    p.Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(p.Find("settingsScreen")->activeSelf());
    ASSERT_NE(p.Focused(), nullptr);
    EXPECT_EQ(p.Focused()->gameObject().name(), "btnFullscreen");
    p.Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(p.WalkTo("btnSize", SDL_SCANCODE_RIGHT));
    p.Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(p.WalkTo("btnAds", SDL_SCANCODE_RIGHT));
    // Down from the top row reaches the volumes and then the controls.
    p.Key(SDL_SCANCODE_DOWN);
    ASSERT_NE(p.Focused(), nullptr);
    EXPECT_EQ(p.Focused()->gameObject().name(), "sliderSFX");
    p.Key(SDL_SCANCODE_DOWN);
    ASSERT_NE(p.Focused(), nullptr);
    EXPECT_EQ(p.Focused()->gameObject().parent()->name(), "rowSpeedBoost");
    ASSERT_TRUE(p.WalkTo("btnAds", SDL_SCANCODE_UP));
    p.Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(heard, 3);

    eng::Settings again;
    again.Load(eng::Storage::ConfigFile(eng::Settings::kFileName));
    eng::Settings::Values want;
    want.fullscreen = true, want.width = 1600, want.height = 900, want.ads = true;
    EXPECT_EQ(again.values(), want);

    p.Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(p.Find("settingsScreen")->activeSelf());
    EXPECT_TRUE(LevelManager::Instance->pauseBackground->activeSelf());
    ASSERT_NE(p.Focused(), nullptr);
    EXPECT_EQ(p.Focused()->gameObject().name(), "btnSettings") << "back where it was";
    eng::Settings::Current().RemoveListener(listener);
}

}  // namespace
