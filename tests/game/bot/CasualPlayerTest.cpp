// The casual reference player on real levels: it knows only what the screen shows, presses at
// a thumb's pace, and plays the same game for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputQueue.h"
#include "game/bot/LevelBot.h"
#include "game/bot/LevelRun.h"
#include "game/enemies/EnemyBase.h"
#include "game/level/ObjectPooler.h"

namespace {

LevelRun::Options Casual(int level, float seconds) {
    LevelRun::Options o;
    o.level = level;
    o.seed = 3;
    o.maxSeconds = seconds;
    o.player = PlayerModel::Casual();
    return o;
}

eng::Rect View(eng::Scene& scene) {
    std::vector<eng::Camera*> cameras;
    scene.FindComponents(cameras);
    for (eng::Camera* c : cameras)
        if (c->gameObject().tag() == "MainCamera") return c->View().visibleWorld();
    ADD_FAILURE() << "no main camera";
    return {};
}

// What each player takes for the field, against the live foes and the camera: the casual
// player none off the screen, the expert all of them, off the screen too.
TEST(CasualPlayerTest, KnowsOnlyTheFoesOnTheScreen) {
    for (const PlayerModel player : {PlayerModel::Casual(), PlayerModel::Expert()}) {
        SCOPED_TRACE(player.name());
        LevelRun::Options o = Casual(3, 60);
        o.player = player;
        LevelRun run(o);
        std::vector<EnemyBase*> enemies;
        run.scene().FindComponents(enemies);
        int offScreenFrames = 0, knownOffScreen = 0, seenFrames = 0;
        while (!run.Finished()) {
            run.Step();
            const eng::Rect view = View(run.scene());
            bool offScreen = false;
            for (const EnemyBase* e : enemies) {
                const float x = e->transform().position().x;
                if (e->gameObject().activeInHierarchy() && !e->isDead &&
                    (x + 1 < view.x || x - 1 > view.x + view.w))
                    offScreen = true;
            }
            offScreenFrames += offScreen;
            const std::vector<LevelBot::Foe>* foes = run.foes();
            ASSERT_NE(foes, nullptr);
            seenFrames += !foes->empty();
            for (const LevelBot::Foe& f : *foes)
                if (f.x + 1 < view.x || f.x - 1 > view.x + view.w) ++knownOffScreen;
        }
        EXPECT_GT(offScreenFrames, 600) << "the level keeps foes off the screen for a while";
        EXPECT_GT(seenFrames, 600);
        if (player.casual())
            EXPECT_EQ(knownOffScreen, 0);
        else
            EXPECT_GT(knownOffScreen, 0);
    }
}

// Presses per button and second, from the recorded input: a thumb's six at most, each on a
// decision's frame (every 100 ms); the expert, deciding every frame, goes well past both.
TEST(CasualPlayerTest, PressesNoButtonMoreThanSixTimesASecond) {
    struct Case {
        PlayerModel player;
        int level;
    };
    for (const Case& c :
         {Case{PlayerModel::Casual(), 2}, Case{PlayerModel::Casual(), 20}, Case{PlayerModel::Expert(), 20}}) {
        SCOPED_TRACE(std::string(c.player.name()) + " level " + std::to_string(c.level));
        LevelRun::Options o = Casual(c.level, 120);
        o.player = c.player;
        o.record = true;
        LevelRun run(o);
        run.Play();
        const ReplayFile f = run.TakeReplay();
        std::map<int, std::vector<std::uint32_t>> downs;  // binding -> frames
        for (const auto& e : f.input.events)
            if (e.type == eng::InputEvent::Type::BindingDown) downs[e.index].push_back(e.frame);
        ASSERT_FALSE(downs.empty());
        int most = 0;
        bool offBeat = false;
        for (const auto& [binding, frames] : downs)
            for (std::size_t i = 0; i < frames.size(); ++i) {
                const auto within = std::upper_bound(frames.begin(), frames.end(), frames[i] + 59);
                most = std::max(most, static_cast<int>(within - frames.begin() - static_cast<long>(i)));
                // Presses made before frame n reach the game in frame n.
                offBeat |= (frames[i] - 1) % 6 != 0;
            }
        if (c.player.casual()) {
            EXPECT_LE(most, PlayerModel::kPressesPerSecond);
            EXPECT_FALSE(offBeat);
        } else {
            EXPECT_GT(most, PlayerModel::kPressesPerSecond);
            EXPECT_TRUE(offBeat);
        }
    }
}

// The same seed plays the same game; the cannon is used on the way (its ball pool is drawn on).
TEST(CasualPlayerTest, PlaysTheSameGameForASeedAndFiresTheCannon) {
    const LevelRun::Options o = Casual(12, 200);
    auto play = [&o] {
        LevelRun run(o);
        LevelRun::Outcome out = run.Play();
        const ObjectPooler::PoolQueue* balls =
            ObjectPooler::Instance ? ObjectPooler::Instance->FindPool("CannonBall") : nullptr;
        return std::pair{out, balls ? balls->peakActive : -1};
    };
    const auto [a, ballsA] = play();
    const auto [b, ballsB] = play();
    EXPECT_EQ(a.ToJson(), b.ToJson());
    EXPECT_GT(ballsA, 0) << "no cannon ball was fired";
    LevelRun::Options expert = o;
    expert.player = PlayerModel::Expert();
    LevelRun run(expert);
    EXPECT_NE(run.Play().stateHash, a.stateHash);
}

}  // namespace
