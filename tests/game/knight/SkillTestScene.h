#pragma once
// A small battlefield for the skill effects and the back cannon: the profile, a level, a sound
// manager that remembers its effects, pools holding the real effect objects (lightning ball,
// ice spell, tornado, blast, cannon ball and burst) next to recording stand-ins for the hit
// marks and digits, and a still knight with his spawn points, flame and cannon arm. Enemies,
// wood and other targets are added by each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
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
#include "game/level/IPooledObject.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectPooler.h"
#include "game/level/SpawnerController.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/services/SoundManager.h"
#include "tests/game/knight/KnightSoundLog.h"
#include "tests/game/level/PoolTestUtil.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace skill_test {

using pooltest::Spawned;
// Stands in for a hit mark or digit and writes each hand-out into the log.
using Recorder = pooltest::SpawnRecorder;

// Remembers the effects the sound manager plays, by clip name; nothing reaches a device.
inline constexpr knight_test::SoundLog::Field kSkillEffects[] = {
    {"explosionSound", &SoundManager::explosionSound},
    {"burnSound", &SoundManager::burnSound},
    {"enemyHitSound", &SoundManager::enemyHitSound}};
class SoundLog : public knight_test::SoundLog {
public:
    SoundLog() : knight_test::SoundLog(kSkillEffects) {}
};

inline constexpr float kBallSpeed = 6;
inline constexpr float kTornadoSpeed = 3;
inline constexpr float kBallMass = 0.5f;
// Where the ice spell's parts rise, in front of its origin (its art faces left).
inline constexpr float kIcePartX[] = {-0.5f, -1.5f, -2.5f};

inline const char* kArmControllerJson = R"({"parameters": [{"name": "isShooting", "type": "bool"}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Shoot", "length": 0.3, "loop": false}],
  "transitions": [{"from": "Idle", "to": "Shoot", "conditions": [{"param": "isShooting"}]},
                  {"from": "Shoot", "to": "Idle", "conditions": [{"param": "isShooting", "value": false}]}]})";

struct Options {
    // Adds targets after the knight.
    std::function<void(eng::Scene&)> extra;
    float ballGravity = 0;  // the cannon ball flies straight unless a test wants it to fall
};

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
        g.transform().SetPosition({at.x, at.y, 0});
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
        g.transform().SetPosition({at.x, at.y, 0});
        auto& box = g.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2}, eng::Vec2{0, 1});
        box.SetTrigger(true);
        return box;
    }

    // The pooled objects of a tag, in pool order.
    const std::vector<eng::GameObject*>& Pool(std::string_view tag) const {
        const ObjectPooler::PoolQueue* q = ObjectPooler::Instance->FindPool(tag);
        EXPECT_TRUE(q) << tag;
        static const std::vector<eng::GameObject*> none;
        return q ? q->objects : none;
    }
    // The object of `tag` handed out last.
    eng::GameObject* Last(std::string_view tag) const {
        const ObjectPooler::PoolQueue* q = ObjectPooler::Instance->FindPool(tag);
        if (!q || q->objects.empty()) return nullptr;
        return q->objects[(q->head + q->size() - 1) % q->size()];
    }
    int ActiveCount(std::string_view tag) const {
        int n = 0;
        for (eng::GameObject* g : Pool(tag)) n += g->activeSelf();
        return n;
    }
    eng::GameObject* Spawn(std::string_view tag, eng::Vec3 at, float scaleX = 1) {
        return SpawnerController::Instance->SpawnFromPool(tag, at, eng::Quat::Identity(), scaleX);
    }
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
    static constexpr float kSkillPosX[] = {-1.0f, -1.5f, -2.0f, -0.8f};
    static constexpr float kMuzzleX = 0.6f;  // behind him: the arm carries the cannon on his back
    static constexpr float kHandHeight = 1;

private:
    void AddPool(ObjectPooler& pooler, std::string tag, eng::ObjectTemplate t, int size = 4) {
        pooler.pools.push_back({std::move(tag), std::move(t), size});
    }

    void Populate(eng::Scene& s) {
        enemies_.clear();
        s.CreateObject("Constants").AddComponent<Constants>();
        s.CreateObject("Profile").AddComponent<KnightInfosController>();
        s.CreateObject("LevelManager").AddComponent<LevelManager>().level = 3;
        sound_->AddTo(s);

        auto& pooler = s.CreateObject("Pooler").AddComponent<ObjectPooler>();
        std::vector<std::string> recorded = {"Hit", "Blood", "Hit_A", "WoodDust", "Skull", "KnightBlood"};
        for (int d = 0; d <= 9; ++d) recorded.push_back("Number" + std::to_string(d));
        for (const std::string& tag : recorded)
            AddPool(
                pooler, tag,
                [this, tag](eng::Scene& sc) -> eng::GameObject& {
                    eng::GameObject& g = sc.CreateObject(tag);
                    g.AddComponent<Recorder>(tag, &spawned_);
                    return g;
                },
                8);
        AddPool(pooler, "LightningBall", [](eng::Scene& sc) -> eng::GameObject& {
            eng::GameObject& g = sc.CreateObject("LightningBall");
            g.AddComponent<eng::CircleCollider2D>(0.3f).SetTrigger(true);
            g.AddComponent<LightningBallController>().speed = kBallSpeed;
            return g;
        });
        AddPool(pooler, "IceSpell", [](eng::Scene& sc) -> eng::GameObject& {
            eng::GameObject& g = sc.CreateObject("IceSpell");
            auto& spell = g.AddComponent<IceSpellsController>();
            eng::GameObject* parts[3];
            for (int i = 0; i < 3; ++i) {
                parts[i] = &sc.CreateObject("iceSpell" + std::to_string(i + 1), &g);
                parts[i]->transform().SetLocalPosition({kIcePartX[i], 0, 0});
                parts[i]->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 1.5f}).SetTrigger(true);
                parts[i]->AddComponent<IceSpellPartController>();
            }
            spell.iceSpell2 = parts[1];
            spell.iceSpell3 = parts[2];
            parts[1]->SetActive(false);
            parts[2]->SetActive(false);
            return g;
        });
        AddPool(pooler, "Tornado", [](eng::Scene& sc) -> eng::GameObject& {
            eng::GameObject& g = sc.CreateObject("Tornado");
            g.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 2}).SetTrigger(true);
            g.AddComponent<TornadoController>().speed = kTornadoSpeed;
            return g;
        });
        AddPool(pooler, "BoomExplosion", [](eng::Scene& sc) -> eng::GameObject& {
            eng::GameObject& g = sc.CreateObject("BoomExplosion");
            g.AddComponent<eng::CircleCollider2D>(1.5f).SetTrigger(true);
            g.AddComponent<BoomExplosionController>();
            return g;
        });
        const float gravity = options_.ballGravity;
        AddPool(pooler, "CannonBall", [gravity](eng::Scene& sc) -> eng::GameObject& {
            eng::GameObject& g = sc.CreateObject("CannonBall");
            g.transform().SetLocalScale(
                {CannonBallController::kRestScale, CannonBallController::kRestScale, 1});
            auto& body = g.AddComponent<eng::Rigidbody2D>();
            body.SetMass(kBallMass);
            body.SetGravityScale(gravity);
            g.AddComponent<eng::CircleCollider2D>(0.25f).SetTrigger(true);
            auto& ball = g.AddComponent<CannonBallController>();
            ball.forceX = 2;
            ball.forceY = 0.5f;
            ball.torque = 0.05f;
            return g;
        });
        AddPool(pooler, "BallExplosion", [](eng::Scene& sc) -> eng::GameObject& {
            eng::GameObject& g = sc.CreateObject("BallExplosion");
            g.AddComponent<eng::CircleCollider2D>(1.2f).SetTrigger(true);
            g.AddComponent<CannonExplosionController>();
            return g;
        });
        s.CreateObject("Spawner").AddComponent<SpawnerController>();

        eng::GameObject& knight = s.CreateObject("Knight");
        knight.SetTag("Player");
        knight.transform().SetPosition({kKnightX, 0, 0});
        knight.transform().SetLocalScale(KnightController::kFacingLeftScale);
        k_ = &knight.AddComponent<KnightController>();
        eng::Transform** points[] = {&k_->skillPos1, &k_->skillPos2, &k_->skillPos3, &k_->skillPos5};
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& p = s.CreateObject("skillPos" + std::to_string(i + 1), &knight);
            // Local units of a 0.55 scale: placed so that the world offsets are kSkillPosX.
            p.transform().SetLocalPosition({kSkillPosX[i] / 0.55f, kHandHeight / 0.55f, 0});
            *points[i] = &p.transform();
        }
        eng::GameObject& flame = s.CreateObject("FireFlame", &knight);
        flame.transform().SetLocalPosition({-2 / 0.55f, 0, 0});
        flame.AddComponent<eng::BoxCollider2D>(eng::Vec2{2, 2}, eng::Vec2{0, 1}).SetTrigger(true);
        flame_ = &flame.AddComponent<FinalSkillController>();
        flame.SetActive(false);
        k_->FireFlame = &flame;

        eng::GameObject& arm = s.CreateObject("backArm", &knight);
        auto parsed = eng::AnimatorController::Parse(kArmControllerJson, "arm");
        EXPECT_TRUE(parsed.controller) << parsed.error;
        armAnim_ = &arm.AddComponent<eng::Animator>(parsed.controller);
        cannon_ = &arm.AddComponent<BackCannonController>();
        eng::GameObject& muzzle = s.CreateObject("shootPos", &arm);
        muzzle.transform().SetLocalPosition({kMuzzleX / 0.55f, kHandHeight / 0.55f, 0});
        cannon_->shootPos = &muzzle.transform();
        k_->backArm = &arm;
        // Wings mode: the arm waits hidden.
        arm.SetActive(false);

        if (options_.extra) options_.extra(s);
    }

    Options options_;
    std::unique_ptr<eng::TestScene> scene_;
    profile_test::TestSaveDir saveDir_;
};

}  // namespace skill_test
