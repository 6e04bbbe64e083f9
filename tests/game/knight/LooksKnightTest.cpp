// The knight's own moods: after a beaten wave and when he falls.
// Enabled once KnightControllerDamage.cpp hands its moods to EmotionController.
#include <gtest/gtest.h>

#include <string>

#include "game/knight/DeadEmotionController.h"
#include "game/knight/EmotionController.h"
#include "tests/game/knight/KnightTestScene.h"

namespace knight_test {
namespace {

// Drives the knight's moods through the knight himself: ExpressEmotion picks an icon by his
// health, and a fatal TakeDamage raises the skull. BuildWithMoods hangs the icons and the skull,
// hidden, under the knight and keeps pointers to them. It has to run first in a test, because Up
// and the skull checks read those pointers.
class KnightMoodTest : public KnightTest {
public:
    void BuildWithMoods(float startX = 2) {
        Build(KnightOptions().Stage().StartX(startX).Extra([this](eng::Scene& s) {
            eng::GameObject& moods = s.CreateObject("Emotions", s.FindObject("Knight"));
            moods.transform().SetLocalPosition({0, 4.2f, 0});
            emotions_ = &moods.AddComponent<EmotionController>();
            for (const char* mood : {"Laugh", "Smile", "Anxious", "Worry"})
                s.CreateObject(mood, &moods).SetActive(false);
            dead_ = &s.CreateObject("deadEmotion", &moods);
            dead_->AddComponent<DeadEmotionController>().speed = 0.5f;
            dead_->SetActive(false);
            emotions_->deadEmotion = dead_;
        }));
    }
    bool Up(const char* mood) const { return emotions_->gameObject().FindChild(mood)->activeSelf(); }

    EmotionController* emotions_ = nullptr;
    eng::GameObject* dead_ = nullptr;
};

TEST_F(KnightMoodTest, AWaveBeatenInGoodHealthShowsAHappyMoodForSevenSeconds) {
    BuildWithMoods();
    Settle();
    k_->ExpressEmotion();
    // Either happy icon will do, but exactly one: the inequality fails when both are up and when
    // neither is.
    EXPECT_TRUE(Up("Laugh") != Up("Smile"));
    Seconds(7.2f);
    EXPECT_FALSE(Up("Laugh") || Up("Smile"));

    // A tenth of full health is the low case, so the same call now has to pick Worry.
    k_->health = k_->startHealth * 0.1f;
    k_->ExpressEmotion();
    EXPECT_TRUE(Up("Worry"));
}

TEST_F(KnightMoodTest, TheFallenKnightsSkullRisesFromHisX) {
    BuildWithMoods(3.5f);
    Settle();
    const float x = X();
    k_->TakeDamage(100000);
    ASSERT_TRUE(k_->isDead);
    EXPECT_TRUE(dead_->activeSelf());
    EXPECT_FLOAT_EQ(dead_->transform().position().x, x);
    EXPECT_FLOAT_EQ(dead_->transform().position().y, -2.1325f);
    Seconds(2);
    // At speed 0.5 two seconds lift the skull by about 1, so 0.9 leaves room for a few frames.
    EXPECT_GT(dead_->transform().position().y, -2.1325f + 0.9f);
}

}  // namespace
}  // namespace knight_test
