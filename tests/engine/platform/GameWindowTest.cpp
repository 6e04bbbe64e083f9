// The desktop window and loop as the game opens them: on SDL's dummy video driver, and on a
// real X display where ctest runs one under Xvfb.
#include <SDL.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"

// Last: Xlib's macros (None, Bool) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace eng {
namespace {

const std::string kFirstArt = "Graphic/UI/Loading/loading-bg";

// Opens `window` with the loading picture as its first art, and loads a scene that shows it.
void OpenOnFirstScene(GameWindow& window, bool allowInvisible, Sprite& shown) {
    GameWindow::Config config;
    config.allowInvisible = allowInvisible;
    config.firstArt = {kFirstArt};
    std::string error;
    ASSERT_TRUE(window.Open(config, &error)) << error;
    SceneManager::Get().Register(0, "First",
                                 [&shown](Scene&) { shown = SpriteStore::Main().Load(kFirstArt); });
    SceneManager::Get().LoadScene(0);
}

// The first picture is the scene asked for, not an empty screen before its first logic frame,
// and the art it shows was drawn while the renderer was being made.
TEST(GameWindowTest, FirstPictureShowsTheSceneAskedForWithItsArtDrawnAhead) {
    SpriteStore& store = SpriteStore::Main();
    const std::size_t drawnAhead = store.drawnAheadCount();
    GameWindow window;
    Sprite shown;
    ASSERT_NO_FATAL_FAILURE(OpenOnFirstScene(window, true, shown));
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

std::string RendererName(GameWindow& window) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(window.device().renderer(), &info) == 0 ? info.name : "";
}

// Runs display frames until the window has given up its software first frames (a few frames
// once the OpenGL driver has loaded), at most `limit`.
void RunUntilFirstFramesEnd(MainLoop& loop, GameWindow& window, int limit) {
    for (int i = 0; i < limit && window.drawingFirstFrames(); ++i) loop.Run(1);
}

// Without OpenGL (the dummy driver has none) the software renderer of the first frames stays
// and the game goes on drawing with it.
TEST(GameWindowTest, WithoutOpenGlTheFirstFramesRendererStays) {
    GameWindow window;
    GameWindow::Config config;
    config.allowInvisible = true;
    std::string error;
    ASSERT_TRUE(window.Open(config, &error)) << error;
    EXPECT_TRUE(window.drawingFirstFrames());
    EXPECT_EQ(RendererName(window), "software");
    const std::uint32_t id = window.windowId();
    MainLoop loop(window);
    RunUntilFirstFramesEnd(loop, window, 600);
    EXPECT_FALSE(window.drawingFirstFrames());
    loop.Run(3);
    EXPECT_EQ(window.windowId(), id);
    EXPECT_EQ(RendererName(window), "software");
    EXPECT_EQ(SpriteStore::Main().device(), &window.device());
    window.Close();
}

// Moves its object right each frame while `moving`; counts the logic frames it sees.
struct Mover : Component {
    static inline bool moving = false;
    static inline int frames = 0;
    void Update() override {
        ++frames;
        if (moving) transform().SetPosition(transform().position() + Vec3{0.05f, 0, 0});
    }
};

// A frame that would show what is on screen already is not sent; one that moves is; and a
// hidden window runs no logic until it is shown again, which sends a frame at once.
TEST(GameWindowTest, OnlyChangedFramesAreSentAndAHiddenWindowRunsNothing) {
    GameWindow window;
    GameWindow::Config config;
    config.allowInvisible = true;
    std::string error;
    ASSERT_TRUE(window.Open(config, &error)) << error;
    SceneManager::Get().Register(0, "Still", [](Scene& s) {
        GameObject& cam = s.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().SetBackgroundColor({0, 0, 1, 1});
        GameObject& o = s.CreateObject("Thing");
        o.AddComponent<SpriteRenderer>(SpriteStore::Main().Load(kFirstArt));
        o.AddComponent<Mover>();
    });
    SceneManager::Get().LoadScene(0);
    MainLoop loop(window);
    RunUntilFirstFramesEnd(loop, window, 600);
    loop.Run(2);

    Mover::moving = false;
    long sent = loop.presented(), kept = loop.skipped();
    loop.Run(20);
    EXPECT_EQ(loop.presented(), sent) << "nothing moved";
    EXPECT_EQ(loop.skipped(), kept + 20);

    Mover::moving = true;
    sent = loop.presented();
    const int before = Mover::frames;
    loop.Run(10);
    EXPECT_GE(Mover::frames - before, 5);
    EXPECT_GE(loop.presented() - sent, 5) << "a logic frame that moved it is shown";
    EXPECT_LE(loop.presented() - sent, Mover::frames - before);

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window.windowId();
    e.window.event = SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&e);
    loop.Run(1);
    sent = loop.presented();
    const int hiddenAt = Mover::frames;
    loop.Run(3);
    EXPECT_EQ(Mover::frames, hiddenAt) << "no logic while nobody can see the game";
    EXPECT_EQ(loop.presented(), sent);

    Mover::moving = false;
    e.window.event = SDL_WINDOWEVENT_SHOWN;
    SDL_PushEvent(&e);
    loop.Run(2);
    EXPECT_GT(Mover::frames, hiddenAt);
    EXPECT_GT(loop.presented(), sent) << "shown again: the picture is sent even though nothing moved";

    SceneManager::Get().Reset();
    window.Close();
}

// Ctrl+Q ends the loop as closing the window does, and quitting is heard once before it ends;
// Q alone, or with another modifier, is the game's.
TEST(GameWindowTest, CtrlQQuitsLikeClosingTheWindow) {
    GameWindow window;
    GameWindow::Config config;
    config.allowInvisible = true;
    std::string error;
    ASSERT_TRUE(window.Open(config, &error)) << error;
    MainLoop loop(window);
    int heard = 0;
    const int listener = PlatformEvents::AddQuitListener([&heard] { ++heard; });
    struct Case {
        Uint16 mod;
        bool quits;
    } const cases[] = {
        {KMOD_NONE, false}, {KMOD_LCTRL | KMOD_LSHIFT, false}, {KMOD_LCTRL, true}, {KMOD_RCTRL, true}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_Q;
        e.key.keysym.mod = c.mod;
        SDL_PushEvent(&e);
        loop.Run(3);
        EXPECT_EQ(PlatformEvents::quitRequested(), c.quits) << c.mod;
        EXPECT_EQ(heard, c.quits ? 1 : 0) << c.mod;
        heard = 0;
    }
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    loop.Run(3);
    EXPECT_TRUE(PlatformEvents::quitRequested());
    EXPECT_EQ(heard, 1);
    PlatformEvents::RemoveListener(listener);
    window.Close();
}

// On a real display, bare and under a window manager (openbox, when installed): full screen
// covers the whole display as the server shows it, the view fills it, and leaving it gives
// back the window's size and place.
TEST(GameWindowOnDisplayTest, FullScreenTakesTheDisplayAndGivesTheWindowBack) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::strcmp(driver, "x11") != 0 || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (ctest runs this under Xvfb)";
    const bool haveWm = std::system("command -v openbox >/dev/null 2>&1") == 0;
    for (const bool wm : {false, true}) {
        if (wm && !haveWm) {
            std::fprintf(stderr, "no openbox: full screen under a window manager not tried\n");
            continue;
        }
        SCOPED_TRACE(wm ? "under openbox" : "bare X server");
        pid_t manager = -1;
        if (wm) {
            manager = fork();
            if (manager == 0) {
                execlp("openbox", "openbox", static_cast<char*>(nullptr));
                _exit(127);
            }
            SDL_Delay(700);
        }
        GameWindow window;
        GameWindow::Config config;
        config.width = 640, config.height = 360;
        std::string error;
        ASSERT_TRUE(window.Open(config, &error)) << error;
        MainLoop loop(window);
        loop.Run(20);
        int x0 = 0, y0 = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window.sdlWindow(), &x0, &y0);
        window.ShownSize(w, h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 360);
        SDL_Rect display;
        ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);

        window.SetFullscreen(true);
        loop.Run(60);
        window.ShownSize(w, h);
        EXPECT_EQ(w, display.w);
        EXPECT_EQ(h, display.h);
        EXPECT_EQ(window.device().outputHeight(),
                  display.w * 9 / 16 <= display.h ? display.w * 9 / 16 : display.h)
            << "the view fills the display";

        window.SetFullscreen(false);
        loop.Run(60);
        int x1 = 0, y1 = 0;
        window.ShownSize(w, h);
        SDL_GetWindowPosition(window.sdlWindow(), &x1, &y1);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 360);
        EXPECT_EQ(x1, x0);
        EXPECT_EQ(y1, y0);
        EXPECT_EQ(window.device().outputHeight(), 360);
        window.Close();
        if (manager > 0) {
            kill(manager, SIGTERM);
            waitpid(manager, nullptr, 0);
        }
    }
}

// On a real display: the first picture comes from the software renderer; the GPU window then
// takes over at the same place and size, the art moves to its renderer (drawn ahead while the
// driver loaded), and the first window goes. Its last events (it loses focus as it goes) are not taken for
// the player leaving.
TEST(GameWindowOnDisplayTest, GpuWindowTakesOverFromTheSoftwareFirstFramesInPlace) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::strcmp(driver, "x11") != 0 || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (ctest runs this under Xvfb)";
    SpriteStore& store = SpriteStore::Main();
    GameWindow window;
    Sprite shown;
    ASSERT_NO_FATAL_FAILURE(OpenOnFirstScene(window, false, shown));
    MainLoop loop(window);
    loop.Run(1);
    ASSERT_TRUE(window.drawingFirstFrames());
    EXPECT_EQ(RendererName(window), "software");
    const std::uint32_t firstId = window.windowId();
    ASSERT_NE(shown.texture(), nullptr);
    int x0, y0, w0, h0;
    SDL_GetWindowPosition(window.sdlWindow(), &x0, &y0);
    SDL_GetWindowSize(window.sdlWindow(), &w0, &h0);

    const std::size_t drawnAhead = store.drawnAheadCount();
    int focusLost = 0;
    const int listener = PlatformEvents::AddFocusListener([&](bool focused) { focusLost += !focused; });
    RunUntilFirstFramesEnd(loop, window, 600);
    ASSERT_FALSE(window.drawingFirstFrames());
    if (RendererName(window) == "software") GTEST_SKIP() << "no OpenGL renderer on this display";
    loop.Run(1);
    EXPECT_NE(window.windowId(), firstId);
    EXPECT_EQ(SDL_GetWindowFromID(firstId), nullptr);
    int x1, y1, w1, h1;
    SDL_GetWindowPosition(window.sdlWindow(), &x1, &y1);
    SDL_GetWindowSize(window.sdlWindow(), &w1, &h1);
    EXPECT_EQ(std::make_pair(x1, y1), std::make_pair(x0, y0));
    EXPECT_EQ(std::make_pair(w1, h1), std::make_pair(w0, h0));
    EXPECT_EQ(store.device(), &window.device());
    EXPECT_EQ(store.drawnAheadCount(), drawnAhead + 1);  // drawn while the driver loaded
    // The art was made again on the new renderer: SDL refuses a texture of another renderer.
    ASSERT_NE(shown.texture(), nullptr);
    SDL_ClearError();
    window.device().DrawTexture(*shown.texture(), nullptr, {100, 100}, {64, 64}, 0, false, false,
                                Color::White());
    EXPECT_STREQ(SDL_GetError(), "");

    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = firstId;
    SDL_PushEvent(&e);
    loop.Run(1);
    EXPECT_EQ(focusLost, 0);
    e.window.windowID = window.windowId();
    SDL_PushEvent(&e);
    loop.Run(1);
    EXPECT_EQ(focusLost, 1);

    PlatformEvents::RemoveListener(listener);
    SceneManager::Get().Reset();
    shown = {};
    window.Close();
}

// What the window manager reads of the window shown now: its class and its icon's size and
// corner pixels (ARGB).
struct WindowLooks {
    std::string windowClass;
    long iconWidth = 0, iconHeight = 0;
    unsigned long topLeft = 0, bottomRight = 0;
};
WindowLooks LooksOf(GameWindow& window) {
    WindowLooks looks;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window.sdlWindow(), &info) || info.subsystem != SDL_SYSWM_X11) return looks;
    ::Display* display = info.info.x11.display;
    const ::Window w = info.info.x11.window;
    XClassHint hint{};
    if (XGetClassHint(display, w, &hint)) {
        looks.windowClass = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, w, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count > 2) {
        const auto* v = reinterpret_cast<const unsigned long*>(data);  // Xlib hands 32-bit items as longs
        looks.iconWidth = static_cast<long>(v[0]);
        looks.iconHeight = static_cast<long>(v[1]);
        if (count == 2 + v[0] * v[1]) {
            looks.topLeft = v[2] & 0xFFFFFFFF;
            looks.bottomRight = v[count - 1] & 0xFFFFFFFF;
        }
    }
    if (data) XFree(data);
    return looks;
}

// A task bar shows the game's own icon and matches the window to its menu entry by class: on
// the first frames' window and on the GPU window that takes over from it.
TEST(GameWindowOnDisplayTest, TheWindowCarriesItsClassAndIcon) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::strcmp(driver, "x11") != 0 || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (ctest runs this under Xvfb)";
    GameWindow window;
    GameWindow::Config config;
    config.windowClass = "cw-window-test";
    // Red above, blue below: a picture upside down or with its colours swapped shows.
    config.iconSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="4" fill="#f00"/>)"
        R"(<rect y="4" width="8" height="4" fill="#00f"/></svg>)";
    std::string error;
    ASSERT_TRUE(window.Open(config, &error)) << error;
    MainLoop loop(window);
    loop.Run(1);
    const auto expectLooks = [&](const char* which) {
        const WindowLooks looks = LooksOf(window);
        EXPECT_EQ(looks.windowClass, "cw-window-test") << which;
        EXPECT_EQ(looks.iconWidth, 64) << which;
        EXPECT_EQ(looks.iconHeight, 64) << which;
        EXPECT_EQ(looks.topLeft, 0xFFFF0000ul) << which;
        EXPECT_EQ(looks.bottomRight, 0xFF0000FFul) << which;
    };
    expectLooks("the first frames' window");
    RunUntilFirstFramesEnd(loop, window, 600);
    if (RendererName(window) != "software") {
        loop.Run(1);
        expectLooks("the GPU window");
    }
    window.Close();
}

}  // namespace
}  // namespace eng
