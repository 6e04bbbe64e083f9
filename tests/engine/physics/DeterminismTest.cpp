// A replay check: one shared scene with falling bodies, trigger zones, scheduled calls,
// sequences, delayed destroys, a reused pooled object and random draws, run for a number of
// frames from a seed. Two runs must end in the same state, and that state must match the one
// stored here (a hash of quantized positions and of the event log), so a change that alters
// simulation results shows up even when each run on its own looks fine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// FNV-1a over whatever the run produces.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    void Add(const std::string& s) {
        for (char c : s) Add(std::uint64_t(static_cast<unsigned char>(c)));
    }
    // Millimetres: stable against last-bit differences away from rounding edges.
    void Add(float v) { Add(std::uint64_t(std::int64_t(std::lround(double(v) * 1000.0)))); }
};

Hash& Journal() {
    static Hash h;
    return h;
}
void Note(const std::string& what) {
    Journal().Add(what);
    Journal().Add(Time::frameCount());
}

// Counts who walks into the moat and out again.
class Moat : public Component {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        ++enters;
        Note("in:" + other.gameObject().name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        ++exits;
        Note("out:" + other.gameObject().name());
    }
};

class Crate : public Component {
public:
    void OnCollisionEnter2D(Collision2D& c) override {
        Note(gameObject().name() + " hit " + c.gameObject().name());
    }
    void OnDestroy() override {
        Note("gone:" + gameObject().name());
        Journal().Add(transform().position().x);
        Journal().Add(transform().position().y);
    }
};

// Drops crates at random places on a timer, spins a flag in a sequence and reuses one spark.
class Dropper : public Component {
public:
    int dropped = 0;
    GameObject* spark = nullptr;
    Dropper() {
        ExposeMethod("Drop", [this] { Drop(); });
        ExposeMethod("HideSpark", [this] { spark->SetActive(false); });
    }
    void Start() override {
        Invoke("Drop", 0.1f);
        StartCoroutine(Spin());
    }
    void Drop() {
        GameObject& o = scene().CreateObject("crate" + std::to_string(dropped++));
        o.transform().SetPosition({Random::Range(-4.0f, 4.0f), Random::Range(3.0f, 6.0f), 0});
        o.transform().Rotate(Random::Range(-30.0f, 30.0f));
        o.AddComponent<Rigidbody2D>().SetMass(Random::Range(0.5f, 2.0f));
        if (Random::Range(0, 3) == 0)
            o.AddComponent<CircleCollider2D>(Random::Range(0.2f, 0.5f));
        else
            o.AddComponent<BoxCollider2D>(Vec2{Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f)});
        o.AddComponent<Crate>();
        scene().Destroy(o, Random::Range(2.0f, 12.0f));
        // The spark is handed out again before its last hide came due.
        spark->BeginNewUse();
        spark->SetActive(true);
        spark->transform().SetPosition(o.transform().position());
        Invoke("HideSpark", 0.5f);
        if (dropped < 40) Invoke("Drop", Random::Range(0.1f, 0.4f));
    }
    Routine Spin() {
        for (;;) {
            scene().FindObject("flag")->transform().Rotate(Random::Range(1.0f, 5.0f));
            co_await WaitForSeconds{0.05f};
            co_await NextFrame{};
        }
    }
};

// A walker going back and forth through the moat by transform.
class Walker : public Component {
public:
    float speed = 2.0f;
    void Update() override {
        transform().Translate({speed * Time::deltaTime(), 0, 0});
        if (std::fabs(transform().position().x) > 5) speed = -speed;
    }
};

void BuildField(Scene& s) {
    GameObject& ground = s.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider2D>(Vec2{30, 1});
    GameObject& moat = s.CreateObject("moat");
    moat.transform().SetPosition({1, 0.5f, 0});
    moat.AddComponent<BoxCollider2D>(Vec2{3, 1}).SetTrigger(true);
    moat.AddComponent<Moat>();
    GameObject& walker = s.CreateObject("walker");
    walker.transform().SetPosition({-3, 0.5f, 0});
    walker.AddComponent<BoxCollider2D>(Vec2{0.5f, 1}).SetTrigger(true);
    walker.AddComponent<Walker>();
    s.CreateObject("flag").transform().SetPosition({-6, 2, 0});
    GameObject& spark = s.CreateObject("spark");
    spark.AddComponent<CircleCollider2D>(0.3f).SetTrigger(true);
    spark.SetActive(false);
    s.CreateObject("dropper").AddComponent<Dropper>().spark = &spark;
}

struct RunResult {
    std::uint64_t hash;
    int dropped, enters, exits;
    std::size_t objects;
};

RunResult RunField(std::uint64_t seed, int frames) {
    Journal() = {};
    TestScene t(BuildField, seed);
    t.RunFrames(frames);
    Hash& h = Journal();
    for (const auto& o : t.scene().objects()) {
        h.Add(o->name());
        const Vec3 p = o->transform().position();
        h.Add(p.x);
        h.Add(p.y);
        h.Add(o->transform().rotation().EulerZ());
        h.Add(std::uint64_t(o->activeSelf()));
    }
    h.Add(std::uint64_t(Random::NextUInt()));
    const Moat& moat = t.Get<Moat>();
    return {h.h, t.Get<Dropper>().dropped, moat.enters, moat.exits, t.scene().objectCount()};
}

TEST(Determinism, SameSeedSameStateAndTheStoredOne) {
    constexpr int kFrames = 900;  // fifteen seconds
    const RunResult a = RunField(2024, kFrames);
    const RunResult b = RunField(2024, kFrames);
    EXPECT_EQ(a.hash, b.hash);
    // The scene did what it is for: crates fell, some were destroyed on their timers, the
    // moat saw traffic.
    EXPECT_EQ(a.dropped, 40);
    EXPECT_GT(a.enters, 4);
    EXPECT_GT(a.exits, 3);
    EXPECT_GT(a.objects, 6u + 5u);
    EXPECT_LT(a.objects, 6u + 35u);
    EXPECT_NE(RunField(2025, kFrames).hash, a.hash);  // the seed matters

    // Update this only for a deliberate change of simulation results, and say why in the commit.
    // Same in GCC Debug and RelWithDebInfo and clang RelWithDebInfo on x86-64.
    constexpr std::uint64_t kStored = 0xd2b7cb90767d9f35ull;
    EXPECT_EQ(a.hash, kStored) << "state hash now 0x" << std::hex << a.hash;
}

}  // namespace
}  // namespace eng
