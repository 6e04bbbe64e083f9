/*
 * Checks which drawables are drawn and in what order, how a camera maps world points to pixels,
 * which camera counts as the main one, and the bounds of a sprite. Each scene is built in the
 * callback handed to TestScene. The drawing tests then draw it once into a device and read the
 * resulting order back from RenderWorld as object names. The camera tests go through the static
 * lookup Camera::main, so they ask while their scene is alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"

namespace eng {
namespace {

Sprite Square() { return SpriteStore::Main().BuiltIn("square"); }

// A screen-space layer, as a UI canvas would be.
class Overlay : public Component, public Drawable {
public:
    explicit Overlay(int order) : order_(order) {}
    void Awake() override { RegisterDrawable(scene()); }
    // Screen space puts the layer after the world sprites whatever its number: an overlay of order
    // -1 still follows a sprite of order 10.
    Space drawSpace() const override { return Space::kScreen; }
    int drawOrder() const override { return order_; }
    bool drawVisible() const override { return isActiveAndEnabled(); }
    void Draw(RenderDevice&, const DrawContext&) override {}

private:
    int order_;
};

// Draws first, because the list it reads describes the last drawing; a change to the scene shows
// up only after another call.
std::vector<std::string> DrawnNames(Scene& scene) {
    NullRenderDevice dev;
    RenderWorld& world = RenderWorld::Of(scene);
    world.Draw(dev);
    std::vector<std::string> names;
    // Drawable and Component are separate bases, so the cast goes across the object. It yields
    // null for a drawable that is not a component, so this helper suits only scenes whose
    // drawables are all components.
    for (const Drawable* d : world.lastDrawOrder())
        names.push_back(dynamic_cast<const Component*>(d)->gameObject().name());
    return names;
}

// World sprites are drawn only when the scene has a camera, so tests that expect to see them call
// this.
void AddCamera(Scene& s) {
    GameObject& cam = s.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
}

// Of two sprites with the same order, the one with the larger z is drawn first and so lies behind.
GameObject& AddSprite(Scene& s, const std::string& name, int order, float z = 0) {
    GameObject& o = s.CreateObject(name);
    o.transform().SetPosition({0, 0, z});
    o.AddComponent<SpriteRenderer>(Square(), order);
    return o;
}

TEST(RenderWorld, SortsBySortingOrderThenDepthThenCreation) {
    TestScene t([](Scene& s) {
        AddCamera(s);
        // The overlays are created before the sprites and yet expected last, so creation order
        // cannot be what puts them there.
        s.CreateObject("ui-top").AddComponent<Overlay>(5);
        s.CreateObject("ui-low").AddComponent<Overlay>(-1);
        AddSprite(s, "front", 10);
        AddSprite(s, "back", -35);
        AddSprite(s, "near", 0, -1);
        AddSprite(s, "far", 0, 2);
        AddSprite(s, "first-of-equals", 0, 0);
        AddSprite(s, "second-of-equals", 0, 0);
        AddSprite(s, "hidden", 100).SetActive(false);
    });
    // Order -35 comes first, then the four of order 0 by falling z (2, 0, 0, -1), then order 10.
    // The two at z 0 keep their order of creation.
    EXPECT_EQ(DrawnNames(t.scene()),
              (std::vector<std::string>{"back", "far", "first-of-equals", "second-of-equals", "near", "front",
                                        "ui-low", "ui-top"}));

    // Changing an order (as enemies' layering does) takes effect on the next drawing.
    t.Get("front").GetComponent<SpriteRenderer>()->SetSortingOrder(-100);
    t.Get("hidden").SetActive(true);
    t.Get("near").GetComponent<SpriteRenderer>()->SetEnabled(false);
    EXPECT_EQ(DrawnNames(t.scene()),
              (std::vector<std::string>{"front", "back", "far", "first-of-equals", "second-of-equals",
                                        "hidden", "ui-low", "ui-top"}));
}

TEST(RenderWorld, WithoutCameraOnlyScreenLayersDraw) {
    TestScene t([](Scene& s) {
        AddSprite(s, "sprite", 0);
        s.CreateObject("ui").AddComponent<Overlay>(0);
    });
    EXPECT_EQ(DrawnNames(t.scene()), (std::vector<std::string>{"ui"}));
}

TEST(RenderWorld, DestroyedRenderersLeaveTheList) {
    TestScene t([](Scene& s) {
        AddCamera(s);
        AddSprite(s, "a", 0);
        AddSprite(s, "b", 0);
    });
    // A frame is run after Destroy, before the list is checked.
    t.scene().Destroy(t.Get("a"));
    t.Frame();
    EXPECT_EQ(DrawnNames(t.scene()), (std::vector<std::string>{"b"}));
    // The drawn names alone could not tell a removed renderer from a skipped one; the count can.
    // The camera adds no entry of its own.
    EXPECT_EQ(RenderWorld::Of(t.scene()).drawableCount(), 1u);
}

TEST(Camera, MapsWorldToScreenAndBack) {
    struct Case {
        Vec2 camera;
        // Half the visible height in world units. 1080 / (2 * 5.4) is 100 pixels per unit, so
        // world (1, 1) lands at 960 + 100, 540 - 100. At 720 high the same size gives 66.67.
        float size;
        Vec2 output;
        Vec3 world;
        Vec2 screen;
    };
    const Case cases[] = {
        {{0, 0}, 5.4f, {1920, 1080}, {0, 0, 0}, {960, 540}},
        {{0, 0}, 5.4f, {1920, 1080}, {1, 1, 0}, {1060, 440}},     // y up in the world, down on screen
        {{3, -2}, 5.4f, {1920, 1080}, {3, -2, 7}, {960, 540}},    // z does not move anything
        {{3, -2}, 5.4f, {1920, 1080}, {-6.6f, 3.4f, 0}, {0, 0}},  // top-left corner
        {{0, 0}, 2.7f, {1920, 1080}, {1, 0, 0}, {1160, 540}},     // half the size: twice the zoom
        {{0, 0}, 5.4f, {1280, 720}, {1, 1, 0}, {640 + 66.6667f, 360 - 66.6667f}},
    };
    for (const Case& c : cases) {
        TestScene t([&](Scene& s) {
            GameObject& o = s.CreateObject("Camera");
            o.SetTag("MainCamera");
            o.transform().SetPosition({c.camera.x, c.camera.y, -10});
            o.AddComponent<Camera>().SetOrthographicSize(c.size);
        });
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        CameraView v = cam->View(c.output);
        Vec2 s = v.WorldToScreen(c.world.xy());
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // Going back must give the starting x and y; z is lost on the way, so it is not compared.
        Vec2 back = v.ScreenToWorld(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST(Camera, MainPrefersTheTaggedActiveCamera) {
    TestScene t([](Scene& s) {
        // The untagged camera is created first, so only the tag can make the other one win. Once
        // the tagged object is inactive, the plain camera takes over.
        s.CreateObject("plain").AddComponent<Camera>();
        GameObject& tagged = s.CreateObject("tagged");
        tagged.SetTag("MainCamera");
        tagged.AddComponent<Camera>();
    });
    EXPECT_EQ(&Camera::main()->gameObject(), &t.Get("tagged"));
    t.Get("tagged").SetActive(false);
    EXPECT_EQ(&Camera::main()->gameObject(), &t.Get("plain"));
}

// A component created before the camera looks it up when it wakes.
class TakesCameraOnAwake : public Component {
public:
    void Awake() override { cam = Camera::main(); }
    Camera* cam = nullptr;
};

TEST(Camera, MainIsFoundEvenBeforeTheCameraWakes) {
    TestScene t([](Scene& s) {
        s.CreateObject("parallax").AddComponent<TakesCameraOnAwake>();
        GameObject& cam = s.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
    });
    EXPECT_EQ(t.Get<TakesCameraOnAwake>().cam, t.FindComponent<Camera>());
    // Needed beside the check above, which would also pass if both pointers were null.
    EXPECT_NE(t.Get<TakesCameraOnAwake>().cam, nullptr);
}

TEST(SpriteRenderer, BoundsFollowPivotScaleAndMirroring) {
    TestScene t([](Scene& s) { s.CreateObject("o").AddComponent<SpriteRenderer>(Square()); });
    auto& r = t.Get<SpriteRenderer>();
    r.SetSprite(
        Sprite::FromTexture(nullptr, {200, 100}, 100, {0.25f, 0}));  // 2 x 1 units, pivot near the left foot
    t.Get("o").transform().SetPosition({10, 5, 0});
    // The pivot is a quarter of the way along 2 units, so the left edge is 10 - 0.5 = 9.5.
    // Mirrored, the 1.5 units on the right swing to the left, 10 - 1.5 = 8.5, and the width stays
    // positive.
    Rect b = r.bounds();
    EXPECT_FLOAT_EQ(b.x, 9.5f);
    EXPECT_FLOAT_EQ(b.y, 5);
    EXPECT_FLOAT_EQ(b.w, 2);
    t.Get("o").transform().SetLocalScale({-1, 1, 1});  // mirrored about the pivot
    b = r.bounds();
    EXPECT_FLOAT_EQ(b.x, 8.5f);
    EXPECT_FLOAT_EQ(b.w, 2);
}

}  // namespace
}  // namespace eng
