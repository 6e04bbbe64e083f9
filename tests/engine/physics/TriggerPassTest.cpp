// The overlap pass against a plain all-pairs reference, over many steps of objects that cross,
// part, stop and vanish: the same events in the same order each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/detail/TriggerPass.h"

namespace eng::detail {
namespace {

// One simulated circle. Its index in the bodies vector doubles as its proxy id, so it keeps its
// identity while hidden and when shown again.
struct Body {
    Vec2 pos, vel;
    float radius;
    bool trigger, shown;
};

TriggerProxy Proxy(const Body& b, std::uint32_t id) {
    TriggerProxy p;
    p.shape.kind = ColliderShape::Kind::Circle;
    p.shape.center = b.pos;
    p.shape.radius = b.radius;
    p.aabb = p.shape.Aabb();
    p.id = id;
    // Each id gets its own non-null group value (body 0 gets 1), so no two bodies share a group.
    // The pointer is only a tag and points at no object.
    p.group = reinterpret_cast<const void*>(std::uintptr_t(id + 1));
    p.trigger = b.trigger;
    return p;
}

TEST(TriggerPass, EventsMatchAnAllPairsReferenceStepByStep) {
    Random::Seed(12);
    std::vector<Body> bodies;
    // Every third body is solid, 40 of the 120, which gives the reference solid pairs to leave
    // out.
    for (int i = 0; i < 120; ++i)
        bodies.push_back({{Random::Range(-20.0f, 20.0f), Random::Range(-2.0f, 2.0f)},
                          {Random::Range(-0.3f, 0.3f), 0},
                          Random::Range(0.2f, 1.0f),
                          i % 3 != 0,
                          true});
    TriggerPass pass;
    std::set<std::pair<std::uint32_t, std::uint32_t>> before;
    // Tallies of the events received, checked at the end so that a run with hardly any overlaps
    // cannot pass by matching empty lists.
    int stays = 0, enters = 0, exits = 0;
    for (int step = 0; step < 400; ++step) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Body& b = bodies[i];
            b.pos = b.pos + b.vel;
            if (b.pos.x < -20 || b.pos.x > 20) b.vel.x = -b.vel.x;
            if (step % 40 == 0 && i % 7 == static_cast<std::size_t>(step % 7))
                b.vel.x = 0;  // some stand still a while
            // Toggles one residue class at a time: step 25 flips bodies 3, 14, 25 and so on, since
            // 25 % 11 is 3. Bodies 0, 11, 22 hide at step 0 and return at step 275.
            if (step % 25 == 0 && i % 11 == static_cast<std::size_t>(step % 11)) b.shown = !b.shown;
        }
        // The proxies are rebuilt each step, but the pass object lives across steps, because
        // Enter, Stay and Exit depend on the previous step's pairs. A hidden body is simply
        // absent, so its pairs are expected to exit.
        pass.proxies().clear();
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].shown) pass.proxies().push_back(Proxy(bodies[i], std::uint32_t(i)));
        pass.Run();

        std::set<std::pair<std::uint32_t, std::uint32_t>> now;
        for (std::uint32_t i = 0; i < bodies.size(); ++i)
            for (std::uint32_t j = i + 1; j < bodies.size(); ++j) {
                const Body &a = bodies[i], &b = bodies[j];
                if (!a.shown || !b.shown || (!a.trigger && !b.trigger)) continue;
                const Vec2 d = b.pos - a.pos;
                const float r = a.radius + b.radius;
                // Touching counts as overlap. With i < j the smaller id comes first, and the set
                // iterates in ascending pair order.
                if (d.x * d.x + d.y * d.y <= r * r) now.insert({i, j});
            }
        // With before {(1,2), (3,4)} and now {(0,5), (3,4)}, this yields Exit 1-2, Enter 0-5, Stay
        // 3-4.
        std::vector<TriggerEvent> expected;
        for (const auto& p : before)
            if (!now.count(p)) expected.push_back({TriggerEventKind::Exit, p.first, p.second});
        for (const auto& p : now)
            if (!before.count(p)) expected.push_back({TriggerEventKind::Enter, p.first, p.second});
        for (const auto& p : now)
            if (before.count(p)) expected.push_back({TriggerEventKind::Stay, p.first, p.second});

        const std::vector<TriggerEvent>& got = pass.events();
        // Must be fatal: the loop below indexes expected by got's size.
        ASSERT_EQ(got.size(), expected.size()) << "step " << step;
        for (std::size_t k = 0; k < got.size(); ++k) {
            ASSERT_EQ(int(got[k].kind), int(expected[k].kind)) << "step " << step << " event " << k;
            ASSERT_EQ(got[k].a, expected[k].a) << "step " << step << " event " << k;
            ASSERT_EQ(got[k].b, expected[k].b) << "step " << step << " event " << k;
            (got[k].kind == TriggerEventKind::Stay    ? stays
             : got[k].kind == TriggerEventKind::Enter ? enters
                                                      : exits)++;
        }
        // Pairs that ended in this step no longer count.
        EXPECT_EQ(pass.pairCount(), now.size());
        before = std::move(now);
    }
    // The run went through every kind of change, many times.
    EXPECT_GT(enters, 100);
    EXPECT_GT(exits, 100);
    EXPECT_GT(stays, 1000);
}

}  // namespace
}  // namespace eng::detail
