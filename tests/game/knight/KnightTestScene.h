#pragma once
// A map level as the game builds it (LevelScene), with no waves: the knight from his rig with
// his animator controllers, sword, skills and HUD, the pools, the princess, the lose panel and
// the sound manager. Tests press the HUD's buttons; every hand-out of the pools is logged, and
// with KnightOptions::Stage the sound effects played are logged by the field that holds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/Text.h"
#include "game/knight/KnightController.h"
#include "game/knight/KnightSwordController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectPooler.h"
#include "game/level/PrincessController.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "game/services/SoundManager.h"
#include "tests/game/knight/KnightSoundLog.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace knight_test {

// One hand-out as it was at that moment. The values are copies, so they stay right after the
// pooled object has moved on or been used again.
struct Spawned {
    std::string tag;
    eng::Vec3 position;
    float scaleX;  // the facing factor the pool applied
    float time;
};

struct KnightOptions {
    int level = 3;  // 0: the kingdom
    std::function<void(KnightInfosController&)> profile;
    std::optional<float> limitPosX;  // the level's own when unset
    float startX = 0;
    float levelDifficulty = 1;
    bool stage = false;  // logged sounds
    // Adds more objects to the scene (enemies, pickups) after the level.
    std::function<void(eng::Scene&)> extra;

    KnightOptions& Level(int l) { return level = l, *this; }
    KnightOptions& Difficulty(float d) { return levelDifficulty = d, *this; }
    KnightOptions& Stage() { return stage = true, *this; }
    KnightOptions& Extra(std::function<void(eng::Scene&)> fn) { return extra = std::move(fn), *this; }
    KnightOptions& Profile(std::function<void(KnightInfosController&)> fn) {
        return profile = std::move(fn), *this;
    }
    KnightOptions& Limit(float l) { return limitPosX = l, *this; }
    KnightOptions& StartX(float x) { return startX = x, *this; }
};

class KnightTest : public ::testing::Test {
public:
    void SetUp() override {
        // Done before any Build, so the save directory is in place when the profile component is
        // created.
        saveDir_.Use("cw-knight");
        // The queue is global, so input left over from another test would otherwise reach this
        // one's first frame.
        eng::InputQueue::Get().Clear();
    }
    void TearDown() override {
        // The scene goes first because its SoundManager points at clips owned by sound_. The save
        // directory is removed only when nothing in the scene can use it any more.
        scene_.reset();
        sound_.reset();
        eng::InputQueue::Get().Clear();
        saveDir_.Remove();
    }

    void Build(KnightOptions o = {}) {
        // The old scene goes first: a test scene resets the clock and scene manager when it ends.
        scene_.reset();
        sound_.reset();
        spawned_.clear();
        options_ = o;
        if (o.stage) sound_ = std::make_unique<SoundLog>();
        scene_ = std::make_unique<eng::TestScene>([this](eng::Scene& s) { Populate(s); }, 1, o.level + 1,
                                                  o.level == 0 ? "Kingdom" : "Level");
        FindTheKnightsParts();
        // The first frame runs every Start: the profile, then the knight.
        scene_->Frame();
        if (sound_ && SoundManager::Instance) sound_->Watch(*SoundManager::Instance);
        ASSERT_TRUE(k_->anim && k_->rigidBody && k_->wingAnim);
    }

    void Frames(int n) { scene_->RunFrames(n); }
    void Seconds(float s) { scene_->RunSeconds(s); }
    // Stops after 3600 frames unless told otherwise, so a condition that never comes true gives
    // false instead of hanging the test.
    template <class Pred>
    bool RunUntil(Pred p, int maxFrames = 60 * 60) {
        return scene_->RunUntil(p, maxFrames);
    }
    // Lets the knight drop onto the ground and settle.
    void Settle() {
        // The vertical speed is also close to zero before the fall has begun, so half a second of
        // game time must have passed as well.
        ASSERT_TRUE(RunUntil([&] { return std::abs(k_->rigidBody->velocity().y) < 1e-3f && Time() > 0.5f; }));
    }

    static float Time() { return eng::Time::time(); }
    float X() const { return k_->transform().position().x; }
    // The sign tells which way he faces; he starts with kFacingLeftScale.
    float ScaleX() const { return k_->transform().localScale().x; }
    std::string State() const { return std::string(k_->anim->currentStateName()); }
    // Tags must match in full, so counting "Hit" leaves out "Hit_A".
    int Count(std::string_view tag) const {
        int n = 0;
        for (auto& s : spawned_) n += s.tag == tag;
        return n;
    }
    // Searches from the newest entry back and gives null if the tag was never handed out. The
    // result points into spawned_, so it may be invalid after the next hand-out or a clear.
    const Spawned* Last(std::string_view tag) const {
        for (auto it = spawned_.rbegin(); it != spawned_.rend(); ++it)
            if (it->tag == tag) return &*it;
        return nullptr;
    }
    KnightInfosController& Profile() const { return *KnightInfosController::Instance; }
    // The digits handed out, in order, as text.
    std::string Digits() const {
        // A digit tag is "Number" plus one character, seven in all, and that last character is
        // kept: Number1 followed by Number3 reads "13".
        std::string d;
        for (auto& s : spawned_)
            if (s.tag.size() == 7 && s.tag.starts_with("Number")) d += s.tag.back();
        return d;
    }
    eng::Scene& scene() const { return scene_->scene(); }

    KnightController* k_ = nullptr;
    eng::GameObject* ground_ = nullptr;
    eng::Button *left_ = nullptr, *right_ = nullptr, *jump_ = nullptr, *attack_ = nullptr, *skill1_ = nullptr;
    KnightSwordController* sword_ = nullptr;
    eng::BoxCollider2D* swordCollider_ = nullptr;
    // With Stage(): the princess's tears, the lose panel and the effects played.
    eng::GameObject* tears_ = nullptr;
    eng::GameObject* losePanel_ = nullptr;
    std::unique_ptr<SoundLog> sound_;
    std::vector<Spawned> spawned_;

private:
    void Populate(eng::Scene& s) {
        if (options_.profile)
            s.CreateObject("Tweak").AddComponent<profile_test::ProfileEdit>(options_.profile);
        if (options_.level == 0) {
            KingdomScene::Build(s);
        } else {
            LevelData data;
            data.level = options_.level;
            data.levelDifficulty = options_.levelDifficulty;
            LevelScene::Build(s, data);
        }
        if (options_.extra) options_.extra(s);
    }

    void FindTheKnightsParts() {
        k_ = KnightController::Instance;
        eng::GameObject& knight = k_->gameObject();
        eng::Vec3 at = knight.transform().position();
        at.x = options_.startX;
        knight.transform().SetPosition(at);
        if (options_.limitPosX) k_->limitPosX = *options_.limitPosX;
        for (const auto& object : scene().objects())
            if (object->name() == "Ground") ground_ = object.get();
        if (k_->swords) {
            sword_ = k_->swords->GetComponent<KnightSwordController>();
            swordCollider_ = k_->swords->GetComponent<eng::BoxCollider2D>();
        }
        if (LevelManager* level = LevelManager::Instance) losePanel_ = level->imgLose;
        if (k_->princess)
            if (PrincessController* p = k_->princess->GetComponent<PrincessController>()) tears_ = p->tearsPS;
        left_ = HudButton(scene(), "btnMoveLeft");
        right_ = HudButton(scene(), "btnMoveRight");
        jump_ = HudButton(scene(), "btnJump");
        attack_ = HudButton(scene(), "btnAttack");
        skill1_ = HudButton(scene(), "btnSkill1");
        if (ObjectPooler* pooler = ObjectPooler::Instance)
            pooler->onHandOut = [this](std::string_view tag, eng::GameObject& object, float scaleX) {
                spawned_.push_back(
                    {std::string(tag), object.transform().position(), scaleX, eng::Time::time()});
            };
    }

    static eng::Button* HudButton(eng::Scene& s, std::string_view name) {
        for (const auto& object : s.objects())
            if (object->name() == name)
                if (eng::Button* b = object->GetComponent<eng::Button>()) return b;
        return nullptr;  // the kingdom has no fighting buttons
    }

    KnightOptions options_;
    // Declared after sound_ and spawned_ and so destroyed before them, which keeps the scene's
    // pointers into both good to the end even without TearDown.
    std::unique_ptr<eng::TestScene> scene_;
    profile_test::TestSaveDir saveDir_;
};

}  // namespace knight_test
