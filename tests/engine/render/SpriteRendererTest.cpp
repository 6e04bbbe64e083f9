#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/TestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "tests/engine/render/TempContent.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

// A chain of transforms, outermost first; the last one is the sprite's.
struct Link {
    Vec3 position;
    float angleDeg;
    Vec3 scale;
};

GameObject& BuildChain(Scene& s, const std::vector<Link>& links) {
    GameObject* parent = nullptr;
    int i = 0;
    for (const Link& l : links) {
        GameObject& o = s.CreateObject("link" + std::to_string(i++), parent);
        o.transform().SetLocalPosition(l.position);
        o.transform().SetLocalRotation(Quat::Euler(0, 0, l.angleDeg));
        o.transform().SetLocalScale(l.scale);
        parent = &o;
    }
    return *parent;
}

// The placement must map the sprite's own axes where the transform chain maps them: any
// angle/scale split that does is drawn the same on screen.
TEST(PlaceSprite, ReproducesTheChainsAxesWhateverTheMirroring) {
    struct Case {
        const char* what;
        std::vector<Link> chain;
        float angleDeg;  // expected draw angle
        Vec2 scale;      // expected signed scales
    };
    const Case cases[] = {
        {"plain turn", {{{2, 1, 0}, 30, {1, 1, 1}}}, 30, {1, 1}},
        {"mirrored alone keeps its flip, no turn", {{{2, 1, 0}, 0, {-1, 1, 1}}}, 0, {-1, 1}},
        {"upside down alone keeps its flip", {{{0, 0, 0}, 0, {1, -1, 1}}}, 0, {1, -1}},
        {"turned child under a mirrored parent turns the other way",
         {{{0, 0, 0}, 0, {-0.55f, 0.55f, 1}}, {{1, 0, 0}, 30, {1, 1, 1}}},
         -30,
         {-0.55f, 0.55f}},
        {"mirrored twice is not mirrored",
         {{{0, 0, 0}, 0, {-1, 1, 1}}, {{1, 0, 0}, 0, {-1, 1, 1}}, {{0, 1, 0}, 30, {1, 1, 1}}},
         30,
         {1, 1}},
        {"turned mirrored parent, turned child",
         {{{0, 0, 0}, 20, {-2, 2, 1}}, {{1, 1, 0}, 30, {1, 1, 1}}},
         -10,
         {-2, 2}},
        {"child mirrored under a turned parent",
         {{{0, 0, 0}, 40, {1, 1, 1}}, {{1, 0, 0}, 10, {-1, 1, 1}}},
         50,
         {-1, 1}},
    };
    for (const Case& c : cases) {
        TestScene t([&](Scene& s) { BuildChain(s, c.chain); });
        const Transform& tr = t.Get("link" + std::to_string(c.chain.size() - 1)).transform();
        const SpritePlacement p = PlaceSprite(tr);
        EXPECT_NEAR(p.angleDeg, c.angleDeg, 1e-3f) << c.what;
        EXPECT_NEAR(p.scale.x, c.scale.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.scale.y, c.scale.y, 1e-4f) << c.what;
        const Vec3 origin = tr.position();
        EXPECT_NEAR(p.position.x, origin.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.position.y, origin.y, 1e-4f) << c.what;
        const float rad = p.angleDeg * kPi / 180, cs = std::cos(rad), sn = std::sin(rad);
        for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}}) {
            const Vec3 want = tr.TransformPoint(axis) - origin;
            const Vec2 local{axis.x * p.scale.x, axis.y * p.scale.y};
            EXPECT_NEAR(local.x * cs - local.y * sn, want.x, 1e-4f) << c.what << " axis " << axis.x;
            EXPECT_NEAR(local.x * sn + local.y * cs, want.y, 1e-4f) << c.what << " axis " << axis.x;
        }
    }
}

// 192 x 108 output, camera at the origin: 10 pixels per world unit, y up.
class MirroredRotation : public ::testing::Test {
protected:
    void SetUp() override {
        // A 4 x 0.4 unit rod pivoting on its left end, its last unit red: the tip shows where it points.
        content.Write("Graphic/rod.svg",
                      "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='40' data-pivot='0 0.5'>"
                      "<rect width='300' height='40' fill='#ffffff'/>"
                      "<rect x='300' width='100' height='40' fill='#ff0000'/></svg>");
        store.SetDevice(&device, 0.1f);
    }
    void TearDown() override { store.SetDevice(nullptr, 1); }

    TempContent content;
    HeadlessRenderDevice device{192, 108};
    SpriteStore store{content.root()};
};

TEST_F(MirroredRotation, TurnedPartUnderAMirroredParentPointsTheMirroredWay) {
    // Character at the origin, arm joint 1 unit in front, arm turned 30 degrees up. The tip's
    // centre lies 3.5 units along the arm.
    struct Case {
        const char* what;
        Vec3 parentScale;
        Vec2 tip;  // world position of the red tip's centre
    };
    const float along = 3.5f * std::cos(30 * kPi / 180), up = 3.5f * std::sin(30 * kPi / 180);
    const Case cases[] = {
        {"facing right", {1, 1, 1}, {1 + along, up}},
        {"mirrored: still raised, pointing left", {-1, 1, 1}, {-1 - along, up}},
        {"upside down: lowered", {1, -1, 1}, {1 + along, -up}},
        {"both flipped: half a turn", {-1, -1, 1}, {-1 - along, -up}},
    };
    for (const Case& c : cases) {
        TestScene t([&](Scene& s) {
            GameObject& cam = s.CreateObject("Camera");
            cam.SetTag("MainCamera");
            cam.AddComponent<Camera>().SetBackgroundColor({0, 0, 1, 1});
            GameObject& body = s.CreateObject("body");
            body.transform().SetLocalScale(c.parentScale);
            GameObject& arm = s.CreateObject("arm", &body);
            arm.transform().SetLocalPosition({1, 0, 0});
            arm.transform().SetLocalRotation(Quat::Euler(0, 0, 30));
            arm.AddComponent<SpriteRenderer>(store.Load("Graphic/rod"));
        });
        ASSERT_TRUE(device.ok());
        RenderWorld::Of(t.scene()).Draw(device);
        auto pixel = [&](Vec2 w) {
            return device.PixelAt(static_cast<int>(std::floor(96 + w.x * 10)),
                                  static_cast<int>(std::floor(54 - w.y * 10)));
        };
        EXPECT_EQ(pixel(c.tip), 0xFF0000u) << c.what;
        // The same spot mirrored vertically (where a wrong-way turn would put the tip) stays empty.
        EXPECT_EQ(pixel({c.tip.x, -c.tip.y}), 0x0000FFu) << c.what;
        // The arm starts at its joint.
        const Vec2 joint{c.parentScale.x, 0};
        const Vec2 dir{c.tip.x - joint.x, c.tip.y - joint.y};
        EXPECT_EQ(pixel({joint.x + dir.x * 0.3f, joint.y + dir.y * 0.3f}), 0xFFFFFFu) << c.what;
    }
}

}  // namespace
}  // namespace eng
