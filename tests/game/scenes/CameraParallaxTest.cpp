// The camera keeps to its box around the knight; background layers slide with the camera by
// their depth, so on screen the farther ones move less.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/render/Camera.h"
#include "game/knight/CameraFollow.h"
#include "game/knight/ParallaxController.h"

namespace {

struct Rig {
    eng::GameObject* cam = nullptr;
    eng::GameObject* target = nullptr;
    CameraFollow* follow = nullptr;
    ParallaxController* parallax = nullptr;
    std::vector<eng::GameObject*> layers;
};

// A camera following a target in the box x -6..6, y 0..2, and one layer per given depth.
eng::TestScene::Builder Field(Rig& r, std::vector<float> depths, float smoothing = 1) {
    return [&r, depths, smoothing](eng::Scene& s) {
        r.cam = &s.CreateObject("Main Camera");
        r.cam->SetTag("MainCamera");
        r.cam->transform().SetPosition({0, 0, -10});
        r.cam->AddComponent<eng::Camera>();
        r.follow = &r.cam->AddComponent<CameraFollow>();
        r.follow->xMin = -6, r.follow->xMax = 6, r.follow->yMin = 0, r.follow->yMax = 2;
        r.target = &s.CreateObject("Knight");
        r.follow->target = &r.target->transform();
        r.parallax = &s.CreateObject("Parallax").AddComponent<ParallaxController>();
        r.parallax->smoothing = smoothing;
        for (float z : depths) {
            eng::GameObject& layer = s.CreateObject("Layer");
            layer.transform().SetPosition({0, 1.5f, z});
            r.layers.push_back(&layer);
            r.parallax->backgrounds.push_back(&layer.transform());
        }
    };
}

TEST(CameraFollowTest, ClampsEachAxisToItsBoxAndKeepsItsDepth) {
    struct Case {
        eng::Vec3 knight;
        eng::Vec2 expected;
    } cases[] = {
        {{-20, -2.9f, 0}, {-6, 0}},   // left of xMin, below yMin
        {{3.25f, 1, 0}, {3.25f, 1}},  // inside: followed exactly, no easing
        {{40, 9, 0}, {6, 2}},         // beyond both upper bounds
        {{-6, 0, 0}, {-6, 0}},        // on the edge
    };
    Rig r;
    eng::TestScene t(Field(r, {}));
    for (const Case& c : cases) {
        r.target->transform().SetPosition(c.knight);
        t.Frame();
        const eng::Vec3 p = r.cam->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << "knight x " << c.knight.x;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << "knight y " << c.knight.y;
        EXPECT_FLOAT_EQ(p.z, -10);
    }
}

TEST(CameraFollowTest, WithoutTargetStaysPut) {
    Rig r;
    eng::TestScene t(Field(r, {}));
    r.follow->target = nullptr;
    r.cam->transform().SetPosition({2, 1, -10});
    t.RunFrames(3);
    EXPECT_FLOAT_EQ(r.cam->transform().position().x, 2);
}

TEST(ParallaxTest, ScalesAreTheNegatedDepths) {
    Rig r;
    eng::TestScene t(Field(r, {0, 4.5f, 10}));
    t.Frame();
    ASSERT_EQ(r.parallax->parallaxScales.size(), 3u);
    EXPECT_FLOAT_EQ(r.parallax->parallaxScales[0], 0);
    EXPECT_FLOAT_EQ(r.parallax->parallaxScales[1], -4.5f);
    EXPECT_FLOAT_EQ(r.parallax->parallaxScales[2], -10);
}

TEST(ParallaxTest, StillCameraLeavesLayersWhereTheyAre) {
    Rig r;
    eng::TestScene t(Field(r, {3, 7}));
    t.RunFrames(30);
    for (auto* l : r.layers) {
        EXPECT_FLOAT_EQ(l->transform().position().x, 0);
        EXPECT_FLOAT_EQ(l->transform().position().y, 1.5f);
    }
}

TEST(ParallaxTest, LayerClosesAboutOneSixtiethOfItsGapPerFrameWithSmoothingOne) {
    Rig r;
    eng::TestScene t(Field(r, {0, 6}));
    t.Frame();  // Start takes the camera where it is
    r.target->transform().SetPosition({1, 0, 0});
    t.Frame();  // the camera steps 1 unit in LateUpdate; layers see it the frame after
    EXPECT_FLOAT_EQ(r.cam->transform().position().x, 1);
    t.Frame();
    // Goal = x + step * z = 6; the layer moves 1/60 of that gap, in the camera's direction.
    EXPECT_NEAR(r.layers[1]->transform().position().x, 6.0f / 60.0f, 1e-5f);
    EXPECT_FLOAT_EQ(r.layers[0]->transform().position().x, 0);  // z 0 stays
    EXPECT_FLOAT_EQ(r.layers[1]->transform().position().y, 1.5f);
    EXPECT_FLOAT_EQ(r.layers[1]->transform().position().z, 6);
    // The camera has stopped: nothing moves any more.
    const float settled = r.layers[1]->transform().position().x;
    t.RunFrames(10);
    EXPECT_FLOAT_EQ(r.layers[1]->transform().position().x, settled);
}

TEST(ParallaxTest, FartherLayersDriftLessAcrossTheScreen) {
    // As the level sets them up: smoothing 6, so a layer at z 10 keeps pace with the camera.
    Rig r;
    eng::TestScene t(Field(r, {0, 4.5f, 7, 10}, 6));
    t.Frame();
    for (int i = 1; i <= 120; ++i) {
        r.target->transform().SetPosition({i * 0.05f, -2.9f, 0});
        t.Frame();
    }
    t.Frame();
    const float camX = r.cam->transform().position().x;
    ASSERT_FLOAT_EQ(camX, 6);  // clamped at the box
    // Where each layer appears relative to the camera: it slid against the camera's motion,
    // the ground by the whole way, the sky not at all.
    float previousShift = -1e9f;
    for (auto* l : r.layers) {
        const float shift = l->transform().position().x - camX;
        EXPECT_LT(shift, 0.0001f);
        EXPECT_GT(shift, previousShift);
        previousShift = shift;
    }
    EXPECT_NEAR(r.layers[0]->transform().position().x - camX, -6, 1e-4f);
    EXPECT_NEAR(r.layers[3]->transform().position().x - camX, 0, 0.02f);
}

TEST(ParallaxTest, EmptyLayerListMovesNothingAndMissingCameraIsHarmless) {
    Rig r;
    eng::TestScene t(Field(r, {}));
    r.target->transform().SetPosition({3, 0, 0});
    t.RunFrames(5);
    EXPECT_TRUE(r.parallax->parallaxScales.empty());

    eng::TestScene bare([](eng::Scene& s) {
        auto& p = s.CreateObject("Parallax").AddComponent<ParallaxController>();
        p.backgrounds.push_back(&s.CreateObject("Layer").transform());
    });
    bare.RunFrames(3);
    EXPECT_FLOAT_EQ(bare.Get("Layer").transform().position().x, 0);
}

}  // namespace
