// Cost of one physics step with 500 colliders moved by their transforms (Box2D sync and step,
// the trigger pass, contact delivery), the trigger pass alone at several sizes, and animator
// updates; heap allocations per step once warmed up (must be 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/AllocCounter.h"
#include "engine/core/Random.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/TriggerPass.h"
#include "engine/time/Time.h"

namespace {

using namespace eng;

// Counts what its object hears, so delivery is part of the cost.
class ContactCounter : public Component {
public:
    long events = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerStay2D(Collider2D&) override { ++events; }
    void OnTriggerExit2D(Collider2D&) override { ++events; }
    void OnCollisionEnter2D(Collision2D&) override { ++events; }
};

struct Mover {
    GameObject* obj;
    float dx;
};

// A battlefield 8 high and 80 wide per 500 colliders (so density stays the same as the count
// grows): 30 % triggers (swords, arrows, pickups), the rest solid colliders without bodies, a
// tenth of all of them circles, plus a few dynamic bodies falling on a ground. Every collider
// walks by transform and turns at the field's ends.
float HalfWidth(int count) { return 40.0f * float(count) / 500.0f; }

std::vector<Mover> BuildField(Scene& s, int count) {
    const float w = HalfWidth(count);
    Random::Seed(7);
    std::vector<Mover> movers;
    GameObject& ground = s.CreateObject("Ground");
    ground.SetTag("Ground");
    ground.transform().SetPosition({0, -1, 0});
    ground.AddComponent<BoxCollider2D>(Vec2{2 * w + 10, 2});
    for (int i = 0; i < 8; ++i) {
        GameObject& coin = s.CreateObject("Coin");
        coin.transform().SetPosition({Random::Range(-w, w), 3, 0});
        coin.AddComponent<Rigidbody2D>();
        coin.AddComponent<CircleCollider2D>(0.2f);
        coin.AddComponent<ContactCounter>();
    }
    for (int i = 0; i < count; ++i) {
        GameObject& o = s.CreateObject("Thing");
        o.transform().SetPosition({Random::Range(-w, w), Random::Range(0.5f, 8.0f), 0});
        Collider2D* c;
        if (i % 10 == 0)
            c = &o.AddComponent<CircleCollider2D>(Random::Range(0.2f, 0.6f));
        else
            c = &o.AddComponent<BoxCollider2D>(Vec2{Random::Range(0.3f, 1.2f), Random::Range(0.3f, 1.5f)});
        c->SetTrigger(i % 10 < 3);
        if (i % 2 == 0) o.AddComponent<ContactCounter>();
        movers.push_back({&o, Random::Range(-0.06f, 0.06f)});
    }
    return movers;
}

void Move(std::vector<Mover>& movers, float halfWidth) {
    for (Mover& m : movers) {
        Transform& t = m.obj->transform();
        t.Translate({m.dx, 0, 0});
        if (std::fabs(t.localPosition().x) > halfWidth) m.dx = -m.dx;
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<Mover> movers;
    TestScene t([&](Scene& s) { movers = BuildField(s, count); });
    PhysicsWorld& world = t.scene().GetSystem<PhysicsWorld>();
    for (int i = 0; i < 1000; ++i) {  // warm up: buffers and Box2D's pools reach their size
        Move(movers, HalfWidth(count));
        world.FixedStep(Time::kFixedSeconds);
    }
    std::size_t pairs = 0;
    eng::ScopedAllocCount allocs;
    for (auto _ : state) {
        Move(movers, HalfWidth(count));
        world.FixedStep(Time::kFixedSeconds);
        pairs += world.triggerPairCount();
    }
    state.counters["allocs_per_step"] = double(allocs.count()) / double(state.iterations());
    state.counters["trigger_pairs"] = double(pairs) / double(state.iterations());
    state.counters["colliders"] = double(world.colliderCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The overlap pass alone on the same kind of field, to show how it grows with the count.
void BM_TriggerPassOnly(benchmark::State& state) {
    const int count = int(state.range(0));
    Random::Seed(3);
    detail::TriggerPass pass;
    struct Moving {
        ColliderShape shape;
        float dx;
        bool trigger;
    };
    std::vector<Moving> items;
    for (int i = 0; i < count; ++i) {
        Moving m;
        m.shape.center = {Random::Range(-HalfWidth(count), HalfWidth(count)), Random::Range(0.5f, 8.0f)};
        if (i % 10 == 0) {
            m.shape.kind = ColliderShape::Kind::Circle;
            m.shape.radius = Random::Range(0.2f, 0.6f);
        } else {
            m.shape.halfExtents = {Random::Range(0.15f, 0.6f), Random::Range(0.15f, 0.75f)};
        }
        m.dx = Random::Range(-0.06f, 0.06f);
        m.trigger = i % 10 < 3;
        items.push_back(m);
    }
    auto fill = [&] {
        auto& proxies = pass.proxies();
        proxies.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            Moving& m = items[i];
            m.shape.center.x += m.dx;
            if (std::fabs(m.shape.center.x) > HalfWidth(count)) m.dx = -m.dx;
            proxies.push_back({m.shape, m.shape.Aabb(), std::uint32_t(i), &items[i], m.trigger});
        }
    };
    for (int i = 0; i < 1000; ++i) {
        fill();
        pass.Run();
    }
    std::size_t events = 0;
    eng::ScopedAllocCount allocs;
    for (auto _ : state) {
        fill();
        pass.Run();
        events += pass.events().size();
    }
    state.counters["allocs_per_step"] = double(allocs.count()) / double(state.iterations());
    state.counters["events"] = double(events) / double(state.iterations());
}
BENCHMARK(BM_TriggerPassOnly)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

// 100 animators cycling through states with transitions and tracks, one frame each.
void BM_AnimatorFrame(benchmark::State& state) {
    TestScene t([](Scene& s) {
        for (int i = 0; i < 100; ++i) {
            GameObject& root = s.CreateObject("Swordsman");
            GameObject& body = s.CreateObject("Body", &root);
            GameObject& sword = s.CreateObject("Sword", &body);
            sword.AddComponent<BoxCollider2D>().SetTrigger(true);
            s.CreateObject("Trail", &root);
            root.AddComponent<Animator>().SetController("animation/samples/swordsman.controller.json");
        }
    });
    std::vector<Animator*> anims;
    for (GameObject* o : t.scene().RootObjects()) anims.push_back(o->GetComponent<Animator>());
    long frame = 0;
    auto drive = [&] {
        ++frame;
        for (std::size_t i = 0; i < anims.size(); ++i) {
            const long phase = (frame + long(i) * 7) % 120;
            anims[i]->SetBool("isRunning", phase < 40);
            anims[i]->SetBool("isAttacking", phase >= 60 && phase < 90);
            anims[i]->Advance(Time::kFrameSeconds);
        }
    };
    for (int i = 0; i < 240; ++i) drive();
    eng::ScopedAllocCount allocs;
    for (auto _ : state) drive();
    state.counters["allocs_per_frame"] = double(allocs.count()) / double(state.iterations());
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
