// A kingdom screen that holds still sends no frames although the kingdom under it moves on:
// the desktop loop's "nothing changed" decision on the screens the game builds, and the
// pixels it shows when it drops what lies hidden under an opaque screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/TestScene.h"
#include "engine/render/Display.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteStore.h"
#include "game/scenes/KingdomScene.h"
#include "game/screenshots/ScreenRecipes.h"

namespace {

constexpr int kW = 1280, kH = 720;

// The device's picture as it is now.
std::vector<std::uint32_t> Picture(const eng::HeadlessRenderDevice& d) {
    const SDL_Surface* s = d.surface();
    std::vector<std::uint32_t> px(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        std::memcpy(px.data() + static_cast<std::size_t>(y) * kW,
                    static_cast<const char*>(s->pixels) + y * s->pitch, kW * sizeof(std::uint32_t));
    return px;
}

struct StillCase {
    const char* screen;
    bool opaque;  // covers the whole kingdom: nothing under it may force a frame
};

TEST(StillScreenTest, AStillScreenSendsNothingAndShowsWhatAFullDrawingShows) {
    const StillCase cases[] = {{"map", true},   {"map/3", true},  {"pet", false},
                               {"shop", false}, {"skill", false}, {"trophy", false}};
    // The art made for real pixels, as in the window.
    eng::HeadlessRenderDevice device(kW, kH);
    ASSERT_TRUE(device.ok());
    eng::Display::SetView(kW, kH);
    eng::SpriteStore& store = eng::SpriteStore::Main();
    store.SetDevice(&device, kH / eng::Display::kReferenceHeight);
    for (const StillCase& k : cases) {
        SCOPED_TRACE(k.screen);
        eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
        eng::FrameRecorder recorder(&device);
        eng::RenderWorld& world = eng::RenderWorld::Of(t.scene());
        t.RunFrames(60);
        std::string error;
        ASSERT_TRUE(ScreenRecipes::OpenKingdomScreen(t.scene(), k.screen, error)) << error;
        t.RunFrames(120);  // the screen's own opening moves are over

        int sent = 0, moved = 0, wrong = 0;
        std::vector<std::uint32_t> onScreen, full;
        for (int frame = 0; frame < 90; ++frame) {
            t.Frame();
            recorder.Begin();
            world.Draw(recorder);
            const bool changed = recorder.changed();
            // The same frame drawn straight, every call of it: what a player must see.
            world.Draw(device);
            std::vector<std::uint32_t> now = Picture(device);
            if (frame > 0 && now != full) ++moved;
            full = std::move(now);
            if (changed || frame == 0) {
                recorder.Replay();
                onScreen = Picture(device);
                ++sent;
            }
            wrong += onScreen != full;
        }
        EXPECT_EQ(wrong, 0) << "the window would show a picture a full drawing does not";
        // The knight's idle moves go on under every one of these panels, unseen.
        EXPECT_GT(recorder.hiddenCalls(), 10u) << "nothing found hidden under the screen";
        // Round the other panels birds cross the kingdom, and frames go while they fly.
        if (k.opaque) {
            EXPECT_EQ(sent, 1) << "the kingdom under the screen forced frames";
            EXPECT_EQ(moved, 0);
        }
    }
    store.SetDevice(nullptr, 1);
}

}  // namespace
