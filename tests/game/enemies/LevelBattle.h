#pragma once
// A level the game builds (LevelScene) with one wave of foes from the enemy builder, followed
// once the wave is out: every hand-out of the level's pools is logged, and the knight is parked
// far above the field, out of every foe's way, unless a test brings him down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/enemies/RamController.h"
#include "game/enemies/SwordController.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/LevelData.h"
#include "game/level/ObjectPooler.h"
#include "game/level/WageManager.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneValues.h"
#include "tests/game/enemies/BuiltLevel.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace built_level {

struct Spawned {
    std::string tag;
    eng::Vec3 position;
    float time = 0;
    float scaleX = 0;  // the facing factor the pool applied
};

// A foe of `kind` at x, with the level's values over the kind's where a test sets them.
inline LevelData::Enemy Foe(LevelData::EnemyKind kind, float x) {
    LevelData::Enemy e;
    e.kind = kind;
    e.posX = x;
    return e;
}

class LevelBattle {
public:
    LevelBattle(std::vector<LevelData::Enemy> wave, float levelDifficulty = 1, std::uint64_t seed = 1) {
        eng::Log::SetSink([](std::string_view) {});
        saveDir_.Use("cw-enemies");
        LevelData data;
        data.level = kLevel;
        data.levelDifficulty = levelDifficulty;
        data.wages.push_back({"Wage 1", std::move(wave)});
        scene = std::make_unique<eng::TestScene>([&](eng::Scene& s) { LevelScene::Build(s, data); }, seed,
                                                 kLevel + 1, "Level");
        ObjectPooler::Instance->onHandOut = [this](std::string_view tag, eng::GameObject& o, float scaleX) {
            log.push_back({std::string(tag), o.transform().position(), eng::Time::time(), scaleX});
        };
        waveObject = &scene->Get("EnemiesManager").GetChild(0);
        for (eng::GameObject* member : waveObject->children()) {
            float damage = 0;
            if (auto* sword = member->GetComponentInChildren<SwordController>()) damage = sword->damage;
            if (auto* ram = member->GetComponentInChildren<RamController>()) damage = ram->damage;
            bladeAsBuilt.push_back(damage);
        }
        ParkTheKnight();
        scene->Frame();  // the knight and the castle take their values
        // A blow's damage is then exactly what he loses.
        knight().defense = 0;
        knight().recoverHealth = 0;
        EXPECT_TRUE(scene->RunUntil([&] { return waveObject->activeSelf(); }, 60 * 5))
            << "the wave never came";
        scene->Frame();  // the foes' Start
    }

    // Far above the field, held there.
    void ParkTheKnight() { PlaceTheKnight({0, 30, 0}); }
    // Held at `at`, with no fall, no protection and no input.
    void PlaceTheKnight(eng::Vec3 at) {
        KnightController& k = knight();
        k.transform().SetPosition(at);
        auto* body = k.gameObject().GetComponent<eng::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
        k.ActivateProtection(false);
        k.canBeHurted = true;
    }
    // On the ground at x.
    void KnightOnTheGround(float x) {
        PlaceTheKnight({x, SceneValues::kGroundY + SceneValues::kKnightRootLift, 0});
    }

    // The wave's member `i` in the order of the level's file.
    eng::GameObject& Member(std::size_t i) const { return waveObject->GetChild(i); }
    template <class C>
    C& Get(std::size_t i = 0) const {
        C* c = Member(i).GetComponent<C>();
        EXPECT_NE(c, nullptr) << Member(i).name();
        return *c;
    }
    WageManager& wave() const { return *waveObject->GetComponent<WageManager>(); }
    KnightController& knight() const { return *KnightController::Instance; }
    CastleController& castle() const { return *CastleController::Instance; }
    // The collider tagged for the castle's and the knight's hits.
    const eng::Collider2D& CastleWall() const {
        return *castle().gameObject().GetComponent<eng::BoxCollider2D>();
    }
    const eng::Collider2D& KnightBody() const {
        return *knight().gameObject().GetComponent<eng::BoxCollider2D>();
    }

    int Count(std::string_view tag) const {
        int n = 0;
        for (const auto& s : log) n += s.tag == tag;
        return n;
    }
    const Spawned* Last(std::string_view tag) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->tag == tag) return &*it;
        return nullptr;
    }

    std::vector<Spawned> log;
    // Each member's blade damage as the builder gave it, before the level's difficulty scaled it.
    std::vector<float> bladeAsBuilt;
    std::unique_ptr<eng::TestScene> scene;
    eng::GameObject* waveObject = nullptr;

private:
    profile_test::TestSaveDir saveDir_;
};

}  // namespace built_level
