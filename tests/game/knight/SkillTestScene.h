#pragma once
// A map level as the game builds it (LevelScene, level 3, no waves) for the skill effects and
// the back cannon: the knight still at x = 0 with his spawn points, flame and cannon arm, the
// pools of the real effect objects, a log of every hand-out and of the effects played.
// Targets stand on the ground where each test puts them: a tagged box, or a still melee
// enemy's hit box (the struck side's interface is all these tests need of it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/enemies/MeleeController.h"
#include "game/knight/BackCannonController.h"
#include "game/knight/BoomExplosionController.h"
#include "game/knight/CannonBallController.h"
#include "game/knight/CannonExplosionController.h"
#include "game/knight/FinalSkillController.h"
#include "game/knight/IceSpellPartController.h"
#include "game/knight/IceSpellsController.h"
#include "game/knight/KnightController.h"
#include "game/knight/LightningBallController.h"
#include "game/knight/TornadoController.h"
#include "game/level/LevelData.h"
#include "game/level/ObjectPooler.h"
#include "game/level/SpawnerController.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneValues.h"
#include "game/services/SoundManager.h"
#include "tests/game/knight/KnightSoundLog.h"
#include "tests/game/level/PoolTestUtil.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace skill_test {

using pooltest::Spawned;

// Remembers the effects the sound manager plays, by clip name; nothing reaches a device.
inline constexpr knight_test::SoundLog::Field kSkillEffects[] = {
    {"explosionSound", &SoundManager::explosionSound},
    {"burnSound", &SoundManager::burnSound},
    {"enemyHitSound", &SoundManager::enemyHitSound}};
class SoundLog : public knight_test::SoundLog {
public:
    SoundLog() : knight_test::SoundLog(kSkillEffects) {}
};

struct Options {
    // Adds targets after the level.
    std::function<void(eng::Scene&)> extra;
    float ballGravity = 0;  // the cannon ball flies straight unless a test wants it to fall
};

// The ground's top: targets stand on it, `at.y` above.
inline constexpr float kFloorY = SceneValues::kGroundY;

class SkillTest : public ::testing::Test {
public:
    void SetUp() override { saveDir_.Use("cw-skills"); }
    void TearDown() override {
        scene_.reset();
        sound_.reset();
        saveDir_.Remove();
    }

    void Build(Options o = {}) {
        scene_.reset();
        // Devices nest: the old log hands its device back before the new one installs.
        sound_.reset();
        sound_ = std::make_unique<SoundLog>();
        spawned_.clear();
        options_ = std::move(o);
        scene_ = std::make_unique<eng::TestScene>([this](eng::Scene& s) { Populate(s); }, 1, 4, "Level");
        scene_->Frame();
        if (SoundManager::Instance) sound_->Watch(*SoundManager::Instance);
        // He stands still at x = 0 on the ground.
        Settle();
        handHeight_ = k_->skillPos1->position().y;
        for (int i = 0; i < 4; ++i)
            skillPosY_[i] = (i == 0   ? k_->skillPos1
                             : i == 1 ? k_->skillPos2
                             : i == 2 ? k_->skillPos3
                                      : k_->skillPos5)
                                ->position()
                                .y;
        // The enemies stand still unless a test moves them (their start adds a random stride).
        for (MeleeController* e : enemies_) e->speed = e->startSpeed = 0;
        // An enemy takes no blow in its first hit window after its start.
        scene_->RunSeconds(0.2f);
    }

    void Frames(int n) { scene_->RunFrames(n); }
    void Seconds(float s) { scene_->RunSeconds(s); }
    template <class Pred>
    bool RunUntil(Pred p, int maxFrames = 60 * 60) {
        return scene_->RunUntil(p, maxFrames);
    }
    static float Now() { return eng::Time::time(); }
    eng::Scene& scene() const { return scene_->scene(); }
    KnightInfosController& Profile() const { return *KnightInfosController::Instance; }

    // A melee enemy standing at `at` (feet), its "Enemy" hit box 1 wide and 2 high.
    MeleeController& AddEnemy(eng::Scene& s, eng::Vec2 at, float health, const char* name = "Enemy") {
        eng::GameObject& g = s.CreateObject(name);
        g.SetTag("Enemy");
        g.transform().SetPosition({at.x, kFloorY + at.y, 0});
        auto& box = g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2}, eng::Vec2{0, 1});
        box.SetTrigger(true);
        auto& e = g.AddComponent<MeleeController>();
        e.health = health;
        e.speed = 0;
        enemies_.push_back(&e);
        return e;
    }
    // A trigger box with a tag and nothing behind it.
    static eng::BoxCollider2D& AddBox(eng::Scene& s, const char* name, const char* tag, eng::Vec2 at) {
        eng::GameObject& g = s.CreateObject(name);
        g.SetTag(tag);
        g.transform().SetPosition({at.x, kFloorY + at.y, 0});
        auto& box = g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2}, eng::Vec2{0, 1});
        box.SetTrigger(true);
        return box;
    }

    // The pooled objects of a tag, in pool order.
    const std::vector<eng::GameObject*>& Pool(std::string_view tag) const {
        const ObjectPooler::PoolQueue* q = pooler_->FindPool(tag);
        EXPECT_TRUE(q) << tag;
        static const std::vector<eng::GameObject*> none;
        return q ? q->objects : none;
    }
    // The object of `tag` handed out last.
    eng::GameObject* Last(std::string_view tag) const {
        const ObjectPooler::PoolQueue* q = pooler_->FindPool(tag);
        if (!q || q->objects.empty()) return nullptr;
        return q->objects[(q->head + q->size() - 1) % q->size()];
    }
    int ActiveCount(std::string_view tag) const {
        int n = 0;
        for (eng::GameObject* g : Pool(tag)) n += g->activeSelf();
        return n;
    }
    // `at.y` above the ground.
    eng::GameObject* Spawn(std::string_view tag, eng::Vec3 at, float scaleX = 1) {
        return SpawnerController::Instance->SpawnFromPool(tag, {at.x, kFloorY + at.y, at.z},
                                                          eng::Quat::Identity(), scaleX);
    }
    // An enemy moved to `x` on the ground.
    static void MoveTo(MeleeController& e, float x) { e.transform().SetPosition({x, kFloorY, 0}); }
    int Count(std::string_view tag) const {
        return static_cast<int>(
            std::count_if(spawned_.begin(), spawned_.end(), [&](auto& s) { return s.tag == tag; }));
    }
    // The hit marks handed out, in order (digits and skulls left out).
    std::vector<std::string> Marks() const {
        std::vector<std::string> t;
        for (auto& s : spawned_)
            if (s.tag == "Hit" || s.tag == "Blood" || s.tag == "WoodDust" || s.tag == "Hit_A")
                t.push_back(s.tag);
        return t;
    }

    void FaceRight() { k_->transform().SetLocalScale(KnightController::kFacingRightScale); }
    void FaceLeft() { k_->transform().SetLocalScale(KnightController::kFacingLeftScale); }

    KnightController* k_ = nullptr;
    BackCannonController* cannon_ = nullptr;
    eng::Animator* armAnim_ = nullptr;
    FinalSkillController* flame_ = nullptr;
    std::vector<MeleeController*> enemies_;
    std::vector<Spawned> spawned_;
    std::unique_ptr<SoundLog> sound_;

    static constexpr float kKnightX = 0;
    // Where the spawn points lie from his root facing left (skillPos1, 2, 3 and 5), read off
    // the built knight.
    float skillPosX_[4] = {};
    float skillPosY_[4] = {};
    // The hand the lightning ball and the tornado leave from (skillPos1), as a height.
    float handHeight_ = 0;
    float ballSpeed_ = 0, tornadoSpeed_ = 0, ballMass_ = 0;
    // Where the ice spell's parts rise, in front of its origin (its art faces left).
    float icePartX_[3] = {};

private:
    void Populate(eng::Scene& s) {
        enemies_.clear();
        LevelData data;
        data.level = 3;
        LevelScene::Build(s, data);
        FindTheKnightsParts(s);
        if (options_.extra) options_.extra(s);
    }

    template <class C>
    static C* First(eng::Scene& s) {
        for (const auto& object : s.objects())
            if (C* c = object->GetComponent<C>()) return c;
        return nullptr;
    }

    // The built knight's parts, before the first frame; his place and the skills' numbers.
    void FindTheKnightsParts(eng::Scene& s) {
        k_ = First<KnightController>(s);
        eng::Vec3 at = k_->transform().position();
        at.x = kKnightX;
        k_->transform().SetPosition(at);
        k_->transform().SetLocalScale(KnightController::kFacingLeftScale);
        if (k_->backArm) {
            armAnim_ = k_->backArm->GetComponent<eng::Animator>();
            cannon_ = k_->backArm->GetComponent<BackCannonController>();
        }
        if (k_->FireFlame) flame_ = k_->FireFlame->GetComponent<FinalSkillController>();
        ObjectPooler& pooler = *First<ObjectPooler>(s);
        pooler.BuildPools();
        pooler_ = &pooler;
        pooler.onHandOut = [this](std::string_view tag, eng::GameObject& object, float) {
            spawned_.push_back({std::string(tag), object.transform().position(), eng::Time::time()});
        };
        for (eng::GameObject* ball : Pool("CannonBall"))
            if (auto* body = ball->GetComponent<eng::Rigidbody2D>()) {
                body->SetGravityScale(options_.ballGravity);
                ballMass_ = body->mass();
            }
        eng::Transform* const points[] = {k_->skillPos1, k_->skillPos2, k_->skillPos3, k_->skillPos5};
        for (int i = 0; i < 4; ++i) {
            skillPosX_[i] = points[i]->position().x - at.x;
            skillPosY_[i] = points[i]->position().y;
        }
        handHeight_ = skillPosY_[0];
        if (!Pool("LightningBall").empty())
            ballSpeed_ = Pool("LightningBall").front()->GetComponent<LightningBallController>()->speed;
        if (!Pool("Tornado").empty())
            tornadoSpeed_ = Pool("Tornado").front()->GetComponent<TornadoController>()->speed;
        if (!Pool("IceSpell").empty()) {
            const IceSpellsController& ice = *Pool("IceSpell").front()->GetComponent<IceSpellsController>();
            const float scale = Pool("IceSpell").front()->transform().localScale().x;
            icePartX_[1] = ice.iceSpell2->transform().localPosition().x * scale;
            icePartX_[2] = ice.iceSpell3->transform().localPosition().x * scale;
        }
    }

    void Settle() {
        ASSERT_TRUE(scene_->RunUntil(
            [&] { return k_->rigidBody && std::abs(k_->rigidBody->velocity().y) < 1e-3f && Now() > 0.5f; },
            600));
    }

    ObjectPooler* pooler_ = nullptr;
    Options options_;
    std::unique_ptr<eng::TestScene> scene_;
    profile_test::TestSaveDir saveDir_;
};

}  // namespace skill_test
