// Start-up rasterization of the whole art set, and one busy frame (500 sprites, particles and
// a level's HUD) drawn by SDL's software renderer, the path screenshots and CI use.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AllocCounter.h"
#include "engine/core/Random.h"
#include "engine/core/TestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"

#ifdef CW_BENCH_WITH_UI
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#endif

namespace {

using namespace eng;

// Every SVG under content/Graphic parsed and rasterized at the display scale: what the game
// pays at start-up if it preloads everything. Arg: output height (720, 1080, 2160).
void BM_RasterizeArtSet(benchmark::State& state) {
    // Multiplying by 16 before dividing by 9 keeps the integer width exact: 720 gives 1280, 1080
    // gives 1920 and 2160 gives 3840. Written as 16 / 9 first, it would truncate to 1 and make a
    // square target.
    const int height = static_cast<int>(state.range(0));
    HeadlessRenderDevice device(height * 16 / 9, height);
    int assets = 0;
    for (auto _ : state) {
        // Built anew in each iteration, so every pass starts with an empty store and none of its
        // sprites can come from an earlier pass. Only the content path is taken from the main
        // store.
        SpriteStore store(SpriteStore::Main().contentRoot());
        store.SetDevice(&device, height / Display::kReferenceHeight);
        assets = store.PreloadAll();
        benchmark::DoNotOptimize(assets);
        // The timer stops only around the detach. The store's own destructor still runs timed at
        // the end of the body, but by then it holds no device.
        state.PauseTiming();
        store.SetDevice(nullptr, 1);  // texture teardown is not start-up
        state.ResumeTiming();
    }
    state.counters["assets"] = assets;
    // The rate is assets times iterations over elapsed time, then inverted to time per asset. With
    // 200 assets, 10 iterations and 4 s, 2000 / 4 is 500 per second, so 0.002 s each. The time is
    // wall time because of UseRealTime below.
    state.counters["ms_per_asset"] = benchmark::Counter(
        assets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RasterizeArtSet)->Arg(720)->Arg(1080)->Arg(2160)->UseRealTime()->Unit(benchmark::kMillisecond);

// Parsing alone (the null device keeps sizes and skips pixels): what logic tests pay.
void BM_ParseArtSet(benchmark::State& state) {
    for (auto _ : state) {
        // A new store per iteration again, so each pass parses from scratch instead of finding
        // sprites already loaded.
        SpriteStore store(SpriteStore::Main().contentRoot());
        store.SetDevice(nullptr, 1);
        benchmark::DoNotOptimize(store.PreloadAll());
    }
}
BENCHMARK(BM_ParseArtSet)->UseRealTime()->Unit(benchmark::kMillisecond);

void BuildBusyScene(Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    std::vector<std::string> art = SpriteStore::Main().ListArt();
    // The 500 are characters, enemies and effects; the backdrop is drawn once, as in a level.
    std::erase_if(art, [](const std::string& p) {
        // rfind with position 0 can match only at the start of the string, so this is a prefix
        // test that doesn't search the rest of the path.
        return p.rfind("Graphic/UI", 0) == 0 || p.rfind("Graphic/Backgrounds", 0) == 0;
    });
    // Listed a second time because the filter above erased the backgrounds from art in place.
    std::vector<std::string> backdrop = SpriteStore::Main().ListArt();
    std::erase_if(backdrop,
                  [](const std::string& p) { return p.rfind("Graphic/Backgrounds/Stage1/", 0) != 0; });
    for (std::size_t i = 0; i < backdrop.size(); ++i) {
        GameObject& o = s.CreateObject("backdrop");
        // Each layer gets its own depth, 10, 9, 8 and so on, so the first seven stay beyond the 0
        // to 3 range the sprites use.
        o.transform().SetPosition({0, 0, 10.0f - i});
        o.AddComponent<SpriteRenderer>(SpriteStore::Main().Load(backdrop[i]), -1000);
    }
    // A fixed seed gives the same layout on every run and at every output height, so timings can
    // be compared. Adding, removing or reordering a Range call below shifts all later values and
    // changes the scene being measured.
    Random::Seed(7);
    for (int i = 0; i < 500; ++i) {
        GameObject& o = s.CreateObject("sprite");
        o.transform().SetPosition(
            {Random::Range(-9.0f, 9.0f), Random::Range(-5.0f, 5.0f), Random::Range(0.0f, 3.0f)});
        // Only every third sprite is turned, so the frame mixes rotated and upright drawing.
        o.transform().SetRotation(Quat::Euler(0, 0, i % 3 == 0 ? Random::Range(-45.0f, 45.0f) : 0));
        float k = Random::Range(0.6f, 1.2f);
        // Odd sprites are mirrored through a negative x scale, as a character facing the other way
        // would be.
        o.transform().SetLocalScale({i % 2 ? -k : k, k, 1});
        // The empty check also guards the modulo, since i % 0 is undefined. With fewer than 500
        // pictures the list wraps round and sprites share art.
        auto& r = o.AddComponent<SpriteRenderer>(
            art.empty() ? SpriteStore::Main().BuiltIn("disc") : SpriteStore::Main().Load(art[i % art.size()]),
            i % 40);
        // Indices 0, 7, up to 497 make 72 translucent sprites, so blending is part of the cost.
        if (i % 7 == 0) r.SetColor({1, 1, 1, 0.6f});
    }
    GameObject& fx = s.CreateObject("fireworks");
    fx.AddComponent<ParticleSystem>(ParticlePresets::Fireworks());
#ifdef CW_BENCH_WITH_UI
    Canvas& canvas = CreateCanvas(s, "HUD");
    GameObject& root = canvas.gameObject();
    const char* buttons[] = {"btn-MoveLeft",   "btn-MoveRight",    "btn-Jump",   "btn-Attack",
                             "btn-Skill1",     "btn-Skill2",       "btn-Skill3", "btn-Final",
                             "btn-SpeedBoost", "btn-DefenseBoost", "btn-cannon", "btn-Pause"};
    for (int i = 0; i < 12; ++i) {
        // The first two buttons sit at the left edge, x 140 and 330. The rest run leftwards from
        // the right edge: -140, -290, down to -1490 for the last. A 150 step with 130 wide buttons
        // leaves gaps of 20.
        UiPlace place{
            {i < 2 ? 0.0f : 1.0f, 0}, {i < 2 ? 140.0f + i * 190 : -140.0f - (i - 2) * 150, 140}, {130, 130}};
        Button& b = CreateButton(root, buttons[i], place, Color::White(),
                                 SpriteStore::Main().Load(std::string("Graphic/UI/Buttons/") + buttons[i]));
        // Indices 4 to 9, btn-Skill1 to btn-DefenseBoost, get a radial cover as a child, so partly
        // filled images are drawn too.
        if (i >= 4 && i < 10) {
            Image& cover =
                CreateImage(b.gameObject(), "cover", {{0.5f, 0.5f}, {}, {130, 130}}, {0, 0, 0, 0.55f},
                            SpriteStore::Main().Load("Graphic/UI/Buttons/btn-Cover-130"));
            cover.SetFilled(FillMethod::Radial360, 0, true, 0.2f + 0.1f * i);
        }
    }
    CreateImage(root, "health-back", {{0, 1}, {260, -50}, {420, 28}}, {0.2f, 0.1f, 0.1f, 1});
    CreateImage(root, "health", {{0, 1}, {260, -50}, {420, 28}}, {0.9f, 0.2f, 0.2f, 1});
    CreateText(root, "coins", {{1, 1}, {-200, -50}, {300, 60}}, "12345", 44);
    CreateText(root, "wave", {{0.5f, 1}, {0, -60}, {600, 70}}, "Wave 3/5", 52);
    CreateText(root, "level", {{0, 1}, {120, -110}, {200, 50}}, "Lv 17", 36);
#endif
}

// One frame of drawing, the scene already built and warm. Arg: output height.
void BM_Draw500SpritesPlusUI(benchmark::State& state) {
    const int height = static_cast<int>(state.range(0));
    HeadlessRenderDevice device(height * 16 / 9, height);
    Display::SetView(height * 16 / 9, height);
    // The main store outlives this function while the device is a local, so the detach at the end
    // must stay. The inner block makes the scene go first, while its device is still attached.
    SpriteStore::Main().SetDevice(&device, height / Display::kReferenceHeight);
    {
        TestScene t(BuildBusyScene);
        t.RunFrames(90);  // particles under way, text made
        RenderWorld& world = RenderWorld::Of(t.scene());
        // The first draw absorbs one-off work and its calls are dropped by ResetStats. The second
        // is counted, which is why the draw call average divides by iterations + 1.
        world.Draw(device);
        device.ResetStats();
        world.Draw(device);
        std::uint64_t allocs = 0;
        for (auto _ : state) {
            eng::ScopedAllocCount count;
            world.Draw(device);
            allocs += count.count();
        }
        state.counters["drawables"] = static_cast<double>(world.lastDrawOrder().size());
        state.counters["draw_calls"] = device.drawCalls() / static_cast<double>(state.iterations() + 1);
        state.counters["allocs_per_frame"] = static_cast<double>(allocs) / state.iterations();
    }
    SpriteStore::Main().SetDevice(nullptr, 1);
}
BENCHMARK(BM_Draw500SpritesPlusUI)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond);

// The same frame's bookkeeping without pixels: sorting, culling and the calls themselves.
void BM_Draw500SpritesPlusUINullDevice(benchmark::State& state) {
    NullRenderDevice device(1920, 1080);
    Display::SetView(1920, 1080);
    TestScene t(BuildBusyScene);
    t.RunFrames(90);
    RenderWorld& world = RenderWorld::Of(t.scene());
    // Recording covers just one draw, enough to measure the area, and is off again before the
    // timed loop so that storing calls adds nothing to the result.
    device.SetRecording(true);
    world.Draw(device);
    double area = 0;
    for (const auto& c : device.calls())
        if (c.kind != NullRenderDevice::Call::kClear) area += std::abs(c.size.x * c.size.y);
    // Sizes are summed as absolute values, so a mirrored sprite can't subtract area. Two calls of
    // 960 by 1080 would give 1.0.
    state.counters["covered_screens"] = area / (1920.0 * 1080.0);  // overdraw, in whole screens
    device.SetRecording(false);
    for (auto _ : state) world.Draw(device);
}
BENCHMARK(BM_Draw500SpritesPlusUINullDevice)->Unit(benchmark::kMicrosecond);

// One logic frame of the five effects at full pools: emission, motion and ageing.
void BM_ParticlesStep(benchmark::State& state) {
    std::vector<std::unique_ptr<ParticleSystem>> systems;
    for (auto make : {ParticlePresets::Hearts, ParticlePresets::Tears, ParticlePresets::Smoke,
                      ParticlePresets::Sparks, ParticlePresets::Fireworks}) {
        ParticleSettings s = make();
        // Looping keeps emission going for however many iterations the benchmark runs; a one-shot
        // effect could run dry and leave later steps with nothing to move.
        s.looping = true;
        systems.push_back(std::make_unique<ParticleSystem>(std::move(s)));
        systems.back()->Play();
        // 120 steps of 1/60 s are two simulated seconds, run before any allocation is counted.
        for (int i = 0; i < 120; ++i) systems.back()->Simulate(1.0f / 60);
    }
    std::uint64_t allocs = 0;
    int alive = 0;
    for (auto _ : state) {
        eng::ScopedAllocCount count;
        // Reset on each pass, so the counter reports the last frame's total over all five systems,
        // not a sum over frames.
        alive = 0;
        for (auto& ps : systems) {
            ps->Simulate(1.0f / 60);
            alive += ps->particleCount();
        }
        allocs += count.count();
    }
    state.counters["particles"] = alive;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / state.iterations();
}
BENCHMARK(BM_ParticlesStep)->Unit(benchmark::kMicrosecond);

}  // namespace
