// The game's screens as they ship: every layout in content/ui reads clean, the real level and
// kingdom find every widget they bind, and a layout that cannot be read leaves the game running.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ContentDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "game/ui/ScreenLayout.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using K = eng::UiLayout::Kind;

// Returns bare stems, so `hud.json` becomes `hud`, the form `ScreenLayout::Load` takes. The order
// is whatever the directory iterator gives, so callers must not rely on it.
std::vector<std::string> LayoutNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(eng::ContentDir::File("ui")))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    return names;
}

// Keeps just the captured lines containing "Screen layout", so unrelated logging cannot fail a
// test. The phrase has to match the loader's wording, which the unreadable-layout test below pins
// with an exact line.
std::vector<std::string> LayoutErrors(const eng::LogCapture& log) {
    std::vector<std::string> errors;
    for (const std::string& line : log.lines())
        if (line.find("Screen layout") != std::string::npos) errors.push_back(line);
    return errors;
}

TEST(ScreenLayouts, EveryLayoutOfTheGameReadsWithItsArtAndKeyBindings) {
    const std::vector<std::string> names = LayoutNames();
    // Without this floor, an empty folder would skip the loop and the test would pass having read
    // nothing.
    EXPECT_GE(names.size(), 11u);
    for (const std::string& name : names) {
        // A fresh string per layout keeps one failure's text out of the next; EXPECT lets the loop
        // go on, so a single run reports each broken file.
        std::string error;
        EXPECT_TRUE(ScreenLayout::Load(name, {}, &error)) << error;
    }
}

TEST(ScreenLayouts, TheRealScenesFindEveryWidgetTheyBind) {
    adstest::AdsSandbox ads;
    // Declared outside the blocks so it captures both scenes from construction to teardown; the
    // level is destroyed before the kingdom is built.
    eng::LogCapture log;
    {
        eng::TestScene level([](eng::Scene& s) { LevelScene::Build(s, 1); }, 1, 2, "Level");
        level.Frame();
    }
    {
        eng::TestScene kingdom([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
        kingdom.Frame();
    }
    EXPECT_EQ(LayoutErrors(log), std::vector<std::string>{});
}

TEST(ScreenLayouts, ANameTheCodeNeedsIsCheckedAgainstTheShippedFile) {
    const struct {
        ScreenLayout::Need need;
        const char* error;
    } cases[] = {
        {{"btnJump", K::Button}, ""},
        {{"txtCoin", K::Button},
         "ui/hud.json: txtCoin: is a text at widgets[5].children[0]; the game needs a button"},
        {{"btnFly", K::Button}, "ui/hud.json: btnFly: is missing (the game finds a button by that name)"},
    };
    for (const auto& c : cases) {
        std::string error;
        const bool loaded = ScreenLayout::Load("hud", {c.need}, &error) != nullptr;
        // A null result and a non-empty error must go together, whichever case runs.
        EXPECT_EQ(loaded, error.empty());
        EXPECT_EQ(error, c.error);
    }
}

// A layout the game cannot read is logged once, naming the file; the code still gets the
// widgets it binds (hidden), so the scene builds and runs without that panel.
TEST(ScreenLayouts, AnUnreadableLayoutLeavesHiddenStandInsAndOneLogLine) {
    eng::LogCapture log;
    eng::Button* go = nullptr;
    bool pressed = false;
    eng::TestScene t([&](eng::Scene& s) {
        eng::Canvas& canvas = eng::CreateCanvas(s, "Canvas");
        // Two failed loads of the same name, yet the check at the end expects one log line: this
        // is what proves the once-only logging.
        for (int i = 0; i < 2; ++i) {
            ScreenLayout ui =
                ScreenLayout::Under("no-such-screen", canvas.gameObject(), {{"btnGo", K::Button}});
            EXPECT_FALSE(ui.ok());
            go = &ui.Button("btnGo");
            go->onClick.AddListener([&pressed] { pressed = true; });
        }
    });
    t.Frame();
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->gameObject().activeInHierarchy());
    EXPECT_FALSE(pressed);
    EXPECT_EQ(LayoutErrors(log),
              std::vector<std::string>{"Screen layout not loaded: ui/no-such-screen.json: cannot be read"});
}

TEST(ScreenLayouts, FillPutsTheGamesNumbersIntoTheLayoutsWording) {
    EXPECT_EQ(ScreenLayout::Fill("Level {level}", "{level}", "12"), "Level 12");
    // The inserted text contains the key itself: each original `{n}` is replaced once and the
    // result is not scanned again, which would otherwise never finish.
    EXPECT_EQ(ScreenLayout::Fill("{n} and {n}", "{n}", "{n}{n}"), "{n}{n} and {n}{n}");
    EXPECT_EQ(ScreenLayout::Fill("no key", "{n}", "1"), "no key");
}

}  // namespace
