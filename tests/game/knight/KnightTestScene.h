/*
 * Puts the knight into a small scene built afresh for each test and records what the scene hands
 * out. A test calls Build with its options, which drops the old scene, lets Populate and BuildHud
 * create the new one and runs its first frame. The test then calls the knight's handlers or
 * presses the HUD buttons, advances with Frames, Seconds or RunUntil, and reads the outcome from
 * the knight or from spawned_. The fixture's raw pointers lead into the current scene and hold
 * only until the next Build or TearDown.
 */
#pragma once
// A level in miniature around the knight: the profile, a level manager, pools that record
// what they hand out, a ground, the knight with his parts, animators and sword trigger, and
// the HUD with its bars, texts, covers and buttons wired to the knight's handlers. On request
// (KnightOptions::Stage) also a princess, a lose panel and a sound manager that logs effects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/knight/KnightController.h"
#include "game/knight/KnightSwordController.h"
#include "game/level/IPooledObject.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectPooler.h"
#include "game/level/PrincessController.h"
#include "game/level/SpawnerController.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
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

// Sits on every pooled test object and writes each hand-out into the log.
class SpawnProbe : public eng::Component, public IPooledObject {
public:
    // The log is borrowed: it is the fixture's spawned_, which outlives the scene this component
    // lives in.
    SpawnProbe(std::string tag, std::vector<Spawned>* log) : tag_(std::move(tag)), log_(log) {}
    void OnObjectSpawn() override {
        eng::Vec3 s = transform().localScale();
        // Reads the transform as it stands during the call, so position and facing must be set
        // before OnObjectSpawn runs. An object given the factor -1 is logged with -1 and then goes
        // back to 1.
        log_->push_back({tag_, transform().position(), s.x, eng::Time::time()});
        // Back to 1, so the next hand-out of this object shows its own factor.
        s.x = 1;
        transform().SetLocalScale(s);
    }

private:
    std::string tag_;
    std::vector<Spawned>* log_;
};

// The knight's state machine as the level's content needs it: combo steps chained by
// "comboCount", skill, buff and final-skill states, short blends between them.
inline std::string KnightControllerJson(float stepSeconds) {
    // No way back to Idle waits for a clip to end; each depends on its flag being cleared. The
    // final skill loops, so its animation keeps running for as long as its flag is set.
    std::string states = R"({"name": "Idle", "length": 1, "loop": true},
                            {"name": "Run", "length": 0.5, "loop": true},
                            {"name": "SwordSkill-Attack", "length": 0.5, "loop": false},
                            {"name": "SwordSkill-Buff", "length": 0.4, "loop": false},
                            {"name": "SwordSkill-Final", "length": 0.5, "loop": true})";
    std::string tr = R"({"from": "Idle", "to": "Run", "conditions": [{"param": "isRunning"}]},
                        {"from": "Run", "to": "Idle", "conditions": [{"param": "isRunning", "value": false}]})";
    // Each pair is the flag that starts an action and the state it leads to.
    const char* actions[][2] = {{"isAttacking", "Sword-Attack1"},
                                {"isUsingSkill", "SwordSkill-Attack"},
                                {"isUsingBuff", "SwordSkill-Buff"},
                                {"isUsingFinalSkill", "SwordSkill-Final"}};
    for (auto& a : actions) {
        // An action may begin from standing or running, so each needs two ways in. Without the one
        // from Run, a running knight would have to stop before he could attack.
        for (const char* from : {"Idle", "Run"})
            tr += std::string(R"(, {"from": ")") + from + R"(", "to": ")" + a[1] +
                  R"(", "conditions": [{"param": ")" + a[0] + R"("}]})";
        // The first combo step is left out because the loop below gives all six steps their way
        // back to Idle; adding it here would make a second one.
        if (std::string_view(a[1]) != "Sword-Attack1")
            tr += std::string(R"(, {"from": ")") + a[1] +
                  R"(", "to": "Idle", "duration": 0.05, "conditions": [{"param": ")" + a[0] +
                  R"(", "value": false}]})";
    }
    // Step n leads to step n + 1 on a comboCount of n + 1: Sword-Attack2 goes to Sword-Attack3
    // when the count is 3. The sixth step has no successor, and each step returns to Idle once
    // isAttacking is false.
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "Sword-Attack" + std::to_string(n);
        // std::to_string writes six decimals, so 0.3 becomes 0.300000, which is a valid JSON
        // number.
        states += R"(, {"name": ")" + name + R"(", "length": )" + std::to_string(stepSeconds) +
                  R"(, "loop": false})";
        if (n < 6)
            tr += R"(, {"from": ")" + name + R"(", "to": "Sword-Attack)" + std::to_string(n + 1) +
                  R"(", "duration": 0.05, "conditions": [{"param": "comboCount", "value": )" +
                  std::to_string(n + 1) + "}]}";
        tr +=
            R"(, {"from": ")" + name +
            R"(", "to": "Idle", "duration": 0.05, "conditions": [{"param": "isAttacking", "value": false}]})";
    }
    // No transition reads verticalSpeed, isJumping or isDead. They are declared, but setting them
    // changes no state here, so a test can't tell a jump or a death from State().
    return R"({"parameters": [
        {"name": "verticalSpeed", "type": "float"}, {"name": "isRunning", "type": "bool"},
        {"name": "isJumping", "type": "bool"}, {"name": "isAttacking", "type": "bool"},
        {"name": "comboCount", "type": "int"}, {"name": "isUsingSkill", "type": "bool"},
        {"name": "isUsingBuff", "type": "bool"}, {"name": "isUsingFinalSkill", "type": "bool"},
        {"name": "isDead", "type": "bool"}],
      "defaultState": "Idle", "states": [)" +
           states + R"(], "transitions": [)" + tr + "]}";
}

inline std::shared_ptr<const eng::AnimatorController> ParseController(const std::string& text,
                                                                      const char* source) {
    auto r = eng::AnimatorController::Parse(text, source);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a parse error the test is marked failed with the parser's message, and a null
    // controller is returned.
    EXPECT_TRUE(r.controller) << r.error;
    return r.controller;
}

// The defaults are grounded and not flying, so the wings start folded. They open on isFlying but
// fold on isGrounded, so clearing isFlying alone leaves them open.
inline const char* kWingControllerJson = R"({"parameters": [
    {"name": "isGrounded", "type": "bool", "default": true}, {"name": "isFlying", "type": "bool"}],
  "defaultState": "Folded",
  "states": [{"name": "Folded", "length": 1, "loop": true}, {"name": "Flying", "length": 0.4, "loop": true}],
  "transitions": [{"from": "Folded", "to": "Flying", "conditions": [{"param": "isFlying"}]},
                  {"from": "Flying", "to": "Folded", "conditions": [{"param": "isGrounded"}]}]})";

// The setters change the object and return it, so a test can chain them on a temporary inside the
// call to Build, which takes its options by value.
struct KnightOptions {
    int level = 3;  // 0: the kingdom
    // Called to change the profile before the test begins; left empty, no edit is made.
    std::function<void(KnightInfosController&)> profile;
    float skillTime = 0.3f;
    float limitPosX = 10;
    float stepSeconds = 0.3f;  // length of each combo step
    float startX = 0;
    float levelDifficulty = 1;
    bool stage = false;  // princess, lose panel, logged sounds
    // Adds more objects to the scene (enemies, pickups) after the knight.
    std::function<void(eng::Scene&)> extra;

    // The comma operator does the assignment first and then yields *this as the reference to
    // return. The other setters work the same way.
    KnightOptions& Level(int l) { return level = l, *this; }
    KnightOptions& Difficulty(float d) { return levelDifficulty = d, *this; }
    KnightOptions& Stage() { return stage = true, *this; }
    KnightOptions& Extra(std::function<void(eng::Scene&)> fn) { return extra = std::move(fn), *this; }
    KnightOptions& Profile(std::function<void(KnightInfosController&)> fn) {
        return profile = std::move(fn), *this;
    }
    KnightOptions& Limit(float l) { return limitPosX = l, *this; }
    KnightOptions& StepSeconds(float s) { return stepSeconds = s, *this; }
    KnightOptions& StartX(float x) { return startX = x, *this; }
};

// Each tag gets its own pool. These strings are what Count and Last search for, and they must
// match the tags the game code asks for.
inline constexpr const char* kPoolTags[] = {
    "Bats",    "Smoke",    "LightningBall", "IceSpell", "Tornado", "BoomExplosion", "Hit_A",   "Blood",
    "Hit",     "WoodDust", "Star",          "Heart",    "Number0", "Number1",       "Number2", "Number3",
    "Number4", "Number5",  "Number6",       "Number7",  "Number8", "Number9"};

// SetUp builds no scene, because each test picks its own options. Until Build has run, k_ is null
// and there is no scene for the helpers to use.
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
        // The old log must be gone before a new one is made. Were it replaced directly, the new
        // recorder would be installed first, and the old log's destructor would then put its own
        // former device over it.
        sound_.reset();
        // Emptied before the new scene starts, so anything handed out in its first frame is
        // already counted.
        spawned_.clear();
        // Kept in a member because Populate reads the options from there.
        options_ = o;
        if (o.stage) sound_ = std::make_unique<SoundLog>();
        scene_ =
            std::make_unique<eng::TestScene>([this](eng::Scene& s) { Populate(s); }, 1, o.level + 1, "Level");
        // The first frame runs every Start: the profile, then the knight.
        scene_->Frame();
        // Shows that the knight found his animator, body and wing animator. A failed ASSERT ends
        // only Build; the calling test goes on to its next line.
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
    // Called from the TestScene's constructor with the options already stored. The profile and its
    // edit are created ahead of the knight, whose sword takes its damage from the profile.
    void Populate(eng::Scene& s) {
        s.CreateObject("Constants").AddComponent<Constants>();
        s.CreateObject("Profile").AddComponent<KnightInfosController>();
        if (options_.profile)
            s.CreateObject("Tweak").AddComponent<profile_test::ProfileEdit>(options_.profile);
        auto& level = s.CreateObject("LevelManager").AddComponent<LevelManager>();
        level.level = options_.level;
        level.levelDifficulty = options_.levelDifficulty;
        if (options_.stage) {
            losePanel_ = &s.CreateObject("imgLose");
            // Hidden at the start, so a test that finds the panel active knows the level was lost.
            losePanel_->SetActive(false);
            level.imgLose = losePanel_;
            // Build makes sound_ under the same stage option, so it is never null here.
            sound_->AddTo(s);
        }

        auto& pooler = s.CreateObject("Pooler").AddComponent<ObjectPooler>();
        for (const char* tag : kPoolTags) {
            std::string t = tag;
            // The factory captures the tag by value, since it may run after this loop has moved
            // on. The address of spawned_ stays good because the fixture outlives the scene.
            pooler.pools.push_back({t,
                                    [this, t](eng::Scene& sc) -> eng::GameObject& {
                                        eng::GameObject& g = sc.CreateObject(t);
                                        g.AddComponent<SpawnProbe>(t, &spawned_);
                                        return g;
                                    },
                                    4});
        }
        s.CreateObject("Spawner").AddComponent<SpawnerController>();

        ground_ = &s.CreateObject("Ground");
        ground_->SetTag("Ground");
        // A centre at -0.5 with a height of 1 puts the surface at y = 0. The width of 60 covers x
        // from -30 to 30, well past the default limit of 10.
        ground_->transform().SetPosition({0, -0.5f, 0});
        ground_->AddComponent<eng::BoxCollider2D>(eng::Vec2{60, 1});

        eng::GameObject& knight = s.CreateObject("Knight");
        knight.SetTag("Player");
        knight.transform().SetPosition({options_.startX, 0.35f, 0});
        knight.transform().SetLocalScale(KnightController::kFacingLeftScale);
        auto& body = knight.AddComponent<eng::Rigidbody2D>();
        // Keeps the box upright, so that landing or being pushed can't tip the knight over.
        body.SetFreezeRotation(true);
        // His own box adds no friction, so contact with the ground is not meant to slow his run.
        knight.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 1}).SetFriction(0);
        knight.AddComponent<eng::Animator>(
            ParseController(KnightControllerJson(options_.stepSeconds), "knight"));
        k_ = &knight.AddComponent<KnightController>();
        k_->skillTime = options_.skillTime;
        k_->limitPosX = options_.limitPosX;

        // Makes a named child of the knight, shown or hidden from the start, and returns its
        // pointer for the matching field.
        auto part = [&](const char* name, bool shown) {
            eng::GameObject& g = s.CreateObject(name, &knight);
            g.SetActive(shown);
            return &g;
        };
        k_->wings = part("wings", true);
        k_->wings->AddComponent<eng::Animator>(ParseController(kWingControllerJson, "wings"));
        k_->backArm = part("backArm", false);
        k_->swords = part("swords", true);
        // All eight start hidden, so one found active later was turned on by the code under test.
        for (int i = 1; i <= 8; ++i) s.CreateObject("sword" + std::to_string(i), k_->swords).SetActive(false);
        k_->swordTrail = part("swordTrail", false);
        k_->shadow = part("shadow", true);
        k_->vortex = part("vortex", false);
        k_->fireShield = part("fireShield", false);
        k_->FireFlame = part("FireFlame", false);
        // The sword's trigger in front of him (the art faces left).
        eng::GameObject& blade = s.CreateObject("swordTrigger", &knight);
        // A local offset: as a child of the knight, the trigger moves with him and changes sides
        // when his scale flips.
        blade.transform().SetLocalPosition({-1.2f, 0.3f, 0});
        swordCollider_ = &blade.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.6f});
        // A trigger reports what it overlaps without pushing it, so the blade can't shove enemies
        // aside.
        swordCollider_->SetTrigger(true);
        sword_ = &blade.AddComponent<KnightSwordController>();
        if (options_.stage) {
            eng::GameObject& princess = s.CreateObject("Princess");
            // She has no body, so gravity leaves her at this height.
            princess.transform().SetPosition({0, 5, 0});
            tears_ = &s.CreateObject("tearsPS", &princess);
            tears_->SetActive(false);
            princess.AddComponent<PrincessController>().tearsPS = tears_;
            k_->princess = &princess;
        }
        const float skillX[] = {-1.0f, -1.5f, -2.0f, -0.8f};
        // Runs in step with skillX, with the address of each field to fill: the fourth offset,
        // -0.8, goes to skillPos5.
        eng::Transform** points[] = {&k_->skillPos1, &k_->skillPos2, &k_->skillPos3, &k_->skillPos5};
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& p = s.CreateObject("skillPos" + std::to_string(i + 1), &knight);
            p.transform().SetLocalPosition({skillX[i], 0.5f, 0});
            *points[i] = &p.transform();
        }

        // Needs k_, because the HUD stores its bars, texts and covers in the knight's fields and
        // its listeners call him.
        BuildHud(s);
        // Runs last, so the callback can already use k_, sword_ and ground_.
        if (options_.extra) options_.extra(s);
    }

    void BuildHud(eng::Scene& s) {
        eng::Canvas& canvas = eng::CreateCanvas(s, "Canvas");
        eng::GameObject& root = canvas.gameObject();
        k_->canvas = &canvas;
        // All bars hang from the top left corner and differ only in name and height. They are
        // filled images that start full, so a shorter bar is the knight's doing.
        auto bar = [&](const char* name, float y) {
            eng::Image& img =
                eng::CreateImage(root, name, {{0, 1}, {250, y}, {440, 52}}, eng::Color::White());
            img.SetFilled(eng::FillMethod::Horizontal, static_cast<int>(eng::FillOrigin::Left), true, 1);
            return &img;
        };
        k_->healthBar = bar("healthBar", -60);
        k_->energyBar = bar("energyBar", -120);
        k_->followHealthBar = bar("followHealthBar", -180);
        k_->expBar = bar("expBar", -240);
        // The texts start empty, so whatever a test reads in them was written by the knight.
        k_->txtLevel = &eng::CreateText(root, "txtLevel", {{0, 1}, {40, -60}, {60, 52}}, "", 30);
        k_->txtHealth = &eng::CreateText(root, "txtHealth", {{0, 1}, {250, -60}, {440, 52}}, "", 30);
        k_->txtEnergy = &eng::CreateText(root, "txtEnergy", {{0, 1}, {250, -120}, {440, 52}}, "", 30);

        // The anchor is a bottom corner and the position leads inward from it, hence the negative
        // x on the right. Centres are 200 apart and buttons 150 wide, which leaves gaps of 50, so
        // a touch in the middle of one can't reach its neighbour.
        auto button = [&](const char* name, const char* binding, eng::Vec2 anchor, eng::Vec2 pos) {
            return &eng::CreateButton(root, name, {anchor, pos, {150, 150}}, eng::Color::White(), {}, {},
                                      binding);
        };
        left_ = button("MoveLeft", "MoveLeft", {0, 0}, {120, 120});
        right_ = button("MoveRight", "MoveRight", {0, 0}, {320, 120});
        jump_ = button("Jump", "Jump", {1, 0}, {-120, 120});
        attack_ = button("Attack", "Attack", {1, 0}, {-320, 120});
        skill1_ = button("Skill1", "Skill1", {1, 0}, {-520, 120});
        // The listeners and covers below pick from this array by index: 0 and 1 are the second and
        // third skill, 2 and 3 the boosts, 4 the final skill. A change of order here must be
        // repeated there.
        eng::Button* others[] = {button("Skill2", "Skill2", {1, 0}, {-720, 120}),
                                 button("Skill3", "Skill3", {1, 0}, {-920, 120}),
                                 button("SpeedBoost", "SpeedBoost", {1, 0}, {-520, 320}),
                                 button("DefenseBoost", "DefenseBoost", {1, 0}, {-720, 320}),
                                 button("Final", "Final", {1, 0}, {-920, 320})};
        eng::Button* sw = button("Switch", "Switch", {1, 0}, {-120, 320});
        k_->btnJump = jump_->gameObject().GetComponent<eng::Image>();
        k_->btnSwitch = sw->gameObject().GetComponent<eng::Image>();

        // A local copy lets the listeners capture the knight instead of the fixture. Both he and
        // the buttons belong to the same scene.
        KnightController* k = k_;
        // Moving lasts while the button is held, so left and right also listen for the release;
        // the other buttons act on the press alone.
        left_->onPress.AddListener([k] { k->OnButtonMoveLeftPressed(); });
        left_->onRelease.AddListener([k] { k->OnButtonMoveLeftUnPressed(); });
        right_->onPress.AddListener([k] { k->OnButtonMoveRightPressed(); });
        right_->onRelease.AddListener([k] { k->OnButtonMoveRightUnPressed(); });
        jump_->onPress.AddListener([k] { k->OnButtonJumpPressed(); });
        attack_->onPress.AddListener([k] { k->OnButtonAttackPressed(); });
        skill1_->onPress.AddListener([k] { k->OnButtonSkillPressed(1); });
        others[0]->onPress.AddListener([k] { k->OnButtonSkillPressed(2); });
        others[1]->onPress.AddListener([k] { k->OnButtonSkillPressed(3); });
        others[2]->onPress.AddListener([k] { k->OnButtonSpeedBoostPressed(); });
        others[3]->onPress.AddListener([k] { k->OnButtonDefenseBoostPressed(); });
        others[4]->onPress.AddListener([k] { k->OnButtonFinalSkillPressed(); });
        sw->onPress.AddListener([k] { k->OnButtonSwitchPressed(); });

        // Covers lie over their buttons as later siblings, so they take the touches.
        auto cover = [&](eng::Button* over, const char* name) {
            // Takes the button's own anchor and position and the same 150 x 150 size, so no edge
            // of the button is left open to touch. The button must therefore be placed before its
            // cover.
            eng::Image& img =
                eng::CreateImage(root, name,
                                 {over->gameObject().GetComponent<eng::RectTransform>()->anchorMin(),
                                  over->gameObject().GetComponent<eng::RectTransform>()->anchoredPosition(),
                                  {150, 150}},
                                 {0, 0, 0, 0.6f});
            img.SetFilled(eng::FillMethod::Radial360, static_cast<int>(eng::RadialOrigin::Top), true, 1);
            // Hidden at first, so every button can be pressed until the knight shows its cover.
            img.gameObject().SetActive(false);
            return &img;
        };
        k_->btnSkill1Disable = cover(skill1_, "btnSkill1Disable");
        k_->btnSkill2Disable = cover(others[0], "btnSkill2Disable");
        k_->btnSkill3Disable = cover(others[1], "btnSkill3Disable");
        k_->btnSpeedBoostDisable = cover(others[2], "btnSpeedBoostDisable");
        k_->btnDefenseBoostDisable = cover(others[3], "btnDefenseBoostDisable");
        k_->btnFinalDisable = cover(others[4], "btnFinalDisable");
        // This cover lies on the jump button, so while it is shown a touch there doesn't make him
        // jump.
        k_->btnShootDisable = cover(jump_, "btnShootDisable");
    }

    KnightOptions options_;
    // Declared after sound_ and spawned_ and so destroyed before them, which keeps the scene's
    // pointers into both good to the end even without TearDown.
    std::unique_ptr<eng::TestScene> scene_;
    profile_test::TestSaveDir saveDir_;
};

}  // namespace knight_test
