// The desktop window and loop as the game opens them, on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/SpriteStore.h"

namespace eng {
namespace {

// The first picture is the scene asked for, not an empty screen before its first logic frame,
// and the art it shows was drawn while the renderer was being made.
TEST(GameWindowTest, FirstPictureShowsTheSceneAskedForWithItsArtDrawnAhead) {
    const std::string art = "Graphic/UI/Loading/loading-bg";
    SpriteStore& store = SpriteStore::Main();
    const std::size_t drawnAhead = store.drawnAheadCount();
    GameWindow window;
    GameWindow::Config config;
    config.allowInvisible = true;
    config.firstArt = {art};
    std::string error;
    ASSERT_TRUE(window.Open(config, &error)) << error;

    Sprite shown;
    SceneManager::Get().Register(0, "First", [&](Scene&) { shown = store.Load(art); });
    SceneManager::Get().LoadScene(0);
    MainLoop loop(window);
    int pictures = 0;
    bool sceneInFirstPicture = false;
    loop.SetOverlay([&](RenderDevice&) {
        if (pictures++ == 0) sceneInFirstPicture = Engine::scene() != nullptr;
    });
    loop.Run(1);
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(sceneInFirstPicture);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.texture(), nullptr);
    EXPECT_EQ(store.drawnAheadCount(), drawnAhead + 1);

    SceneManager::Get().Reset();
    shown = {};
    window.Close();
}

}  // namespace
}  // namespace eng
