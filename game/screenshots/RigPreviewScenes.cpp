/*
 * Builds a small stage for a rig (camera, ground strip, the rig standing on it) and keeps the rig
 * moving without the game's own code. A fixed table is registered as named scenes; when one is
 * built, its script may add animators and queues timed parameter changes on a driver component.
 * The driver replays them in a loop and applies end rules when a state has run out. With a state
 * name as argument the queue is emptied again and a looper holds one animator in that state.
 * Queued functions keep references to animators, so those must live as long as the driver.
 */
#include "game/screenshots/RigPreviewScenes.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/NamedScenes.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "engine/time/Time.h"
#include "game/scenes/RigBuilder.h"
#include "game/scenes/RigSpriteRenderer.h"
#include "game/scenes/ScenePieces.h"

namespace {

// Plays a script of parameter changes on some animators, looping, and stands in for the game
// code's "state has ended" reactions so that attacks and hurts finish as they do in play.
class RigPreviewDriver : public eng::Component {
public:
    // One timed change. The time is in seconds from the start of a period and should lie between 0
    // and the period; a larger one would run at the wrap instead.
    struct Event {
        float time;
        std::function<void()> act;
    };
    // Runs act when the animator reports that the named state has finished. The test is repeated
    // on each update, so act should change a parameter that lets the animator leave the state, or
    // it will run again on the next frame.
    struct EndRule {
        eng::Animator* anim;
        std::string state;
        std::function<void()> act;
    };
    std::vector<Event> events;
    std::vector<EndRule> endRules;
    // Length of the loop in seconds. The clock is taken modulo this value, so it must not be zero,
    // and scripts set it past the time of their last event.
    float period = 8;

    // Fires the events whose time the clock crossed in this frame: after the old time, up to and
    // including the new one. Neighbouring frames therefore neither miss an event nor run it twice.
    // An act must not add to either list, since both are being walked here.
    void Update() override {
        const float before = clock_;
        clock_ += eng::Time::deltaTime();
        for (const Event& e : events) {
            const float t0 = std::fmod(before, period), t1 = std::fmod(clock_, period);
            // When the period wraps inside a frame, the new time is smaller than the old. With
            // period 8, going from 7.99 to 8.01 gives t0 7.99 and t1 0.01, and events after 7.99
            // or up to 0.01 run, those at 0 among them.
            const bool passed = t0 <= t1 ? (e.time > t0 && e.time <= t1) : (e.time > t0 || e.time <= t1);
            // The span leaves out its own start, so on the first frame an event at 0 would be
            // passed over and wait a whole period. The second test lets it in.
            if (passed || (before == 0 && e.time == 0)) e.act();
        }
        for (const EndRule& r : endRules)
            if (r.anim->HasFinished(r.state)) r.act();
    }

private:
    // Runs on without being wrapped; the 0 it starts from is how Update knows the first frame.
    float clock_ = 0;
};

// Plays one state again and again. It sets the state's time itself each frame, before the
// animator samples: left alone, a state whose way out needs no parameter (an attack ends when
// "isAttacking" is off) would blend away at once.
class StateLooper : public eng::Component {
public:
    // May stay null when no animator has the wanted state; Update then does nothing.
    eng::Animator* anim = nullptr;
    std::string state;
    void Update() override {
        if (!anim || !anim->controller()) return;
        const int i = anim->controller()->FindState(state);
        if (i < 0) return;
        const eng::AnimatorState& s = anim->controller()->states()[std::size_t(i)];
        // The clock counts passes through the state, not seconds: at speed 1, a state of length
        // 0.5 gains 0.2 in a frame of 0.1 s.
        clock_ += eng::Time::deltaTime() * s.speed / s.length;
        // A looping state keeps just its fraction, 1.3 becoming 0.3. One that does not loop runs
        // on to 1.4 before starting over, which leaves a gap of 0.4 of its length between its end
        // and the next pass.
        if (s.loop)
            clock_ -= std::floor(clock_);
        else if (clock_ > 1.4f)
            clock_ = 0;
        anim->Play(state, clock_);
    }

private:
    float clock_ = 0;
};

// The camera stands at z -10, back from the z 0 plane on which the ground and the rig's root are
// placed.
void MakeCamera(eng::Scene& scene, float size, eng::Vec2 at) {
    eng::GameObject& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({at.x, at.y, -10});
    auto& c = cam.AddComponent<eng::Camera>();
    c.SetOrthographicSize(size);
    c.SetBackgroundColor({0.62f, 0.80f, 0.93f, 1});
}

// Places the strip so that y is the line the rig stands on: with 40 of 320 px above the surface,
// the pivot lies at 1 - 40/320 = 0.875 of the height.
void MakeGround(eng::Scene& scene, float y) {
    eng::GameObject& g = scene.CreateObject("Ground");
    g.transform().SetPosition({0, y, 0});
    g.transform().SetLocalScale({1, 1, 1});
    // The strip's walking surface is 40 px below its top edge (of 320).
    g.AddComponent<RigSpriteRenderer>(eng::LoadSprite("Graphic/Backgrounds/Stage1/ground"), -50,
                                      eng::Vec2{0.5f, 0.875f});
}

// Takes the bare controller name: "gate" loads animation/gate.controller.json. The returned
// reference is what the scripts' queued functions hold on to.
eng::Animator& Animate(eng::GameObject& obj, const std::string& controller) {
    auto& a = obj.AddComponent<eng::Animator>();
    a.SetController("animation/" + controller + ".controller.json");
    return a;
}

// One row of the preview table. When controller is null the root gets no animator and the script
// is called with a null one; such a script puts animators on the rig's parts itself.
struct Preview {
    const char* name;  // rig/<name>
    const char* rig;
    const char* controller;
    // Also decides where the ground line falls, as BuildPreview derives it from this.
    float cameraSize;
    float rootY;  // root height above the ground line
    std::function<void(eng::Scene&, eng::GameObject& root, eng::Animator* anim, RigPreviewDriver& d)> script;
};

using Anim = eng::Animator;

// Queues f for time t of each period. Events that fall in the same frame run in the order they
// were queued, not in order of time.
void At(RigPreviewDriver& d, float t, std::function<void()> f) { d.events.push_back({t, std::move(f)}); }

// A 16 second round of running, the sword combo, flight, skills and death. The functions capture a
// by reference, and as a is itself a reference they reach the animator, not a local that is gone
// when this returns.
void KnightScript(eng::Scene& scene, eng::GameObject& root, Anim* anim, RigPreviewDriver& d) {
    if (!anim) return;
    // The sword trail as the knight's scene adds it (SceneCommon::Knight); the swings key its swoosh.
    if (eng::GameObject* body = RigBuilder::FindPart(root, "body")) {
        // The names and the nesting matter, since clips reach their targets by a path of object
        // names. The trail's sprite starts hidden.
        eng::GameObject& trail = scene.CreateObject("swordTrail", body);
        ScenePieces::SpriteObject(scene, "swoosh", &trail, "Graphic/Characters/Knight/Effects/sword-trail",
                                  {-0.3f, 0.7f, 0}, 19)
            .SetActive(false);
    }
    Anim& a = *anim;
    eng::GameObject* wings = RigBuilder::FindPart(root, "wings");
    // The wings have a controller of their own and must be told of take-off and landing alongside
    // the body. The pointer is copied into the functions and stays null for a rig without wings,
    // hence the tests on it.
    Anim* w = wings ? &Animate(*wings, "knight-wings") : nullptr;
    if (w) w->SetBool("isGrounded", true);
    d.period = 16;
    At(d, 0.0f, [&a] { a.SetBool("isRunning", false); });
    At(d, 1.0f, [&a] { a.SetBool("isRunning", true); });
    At(d, 3.0f, [&a] { a.SetBool("isRunning", false); });
    // This one switch starts the combo; the end rules below carry it from swing to swing and turn
    // it off.
    At(d, 3.4f, [&a] { a.SetBool("isAttacking", true); });
    At(d, 7.2f, [&a, w] {
        a.SetBool("isJumping", true);
        if (w) w->SetBool("isGrounded", false), w->SetBool("isFlying", true);
    });
    At(d, 7.6f, [&a] { a.SetFloat("verticalSpeed", 2.5f); });
    At(d, 8.2f, [&a] { a.SetBool("isJumping", false), a.SetFloat("verticalSpeed", -1.0f); });
    At(d, 9.4f, [&a, w] {
        a.SetFloat("verticalSpeed", 0);
        if (w) w->SetBool("isGrounded", true), w->SetBool("isFlying", false);
    });
    At(d, 9.8f, [&a] { a.SetBool("isUsingSkill", true); });
    At(d, 11.0f, [&a] { a.SetBool("isUsingBuff", true); });
    At(d, 12.2f, [&a] { a.SetBool("isUsingFinalSkill", true); });
    At(d, 13.4f, [&a] { a.SetBool("isUsingFinalSkill", false); });
    At(d, 13.8f, [&a] { a.SetBool("isDead", true); });
    // Cleared before the period ends at 16, so the next round does not begin with a dead knight.
    At(d, 15.6f, [&a] { a.SetBool("isDead", false); });
    // Finishing swing n asks for swing n + 1 through comboCount: the end of Sword-Attack2 sets 3.
    // After the sixth the attack is switched off and the count goes back to 0 for the next round.
    for (int n = 1; n <= 6; ++n)
        d.endRules.push_back({&a, "Sword-Attack" + std::to_string(n), [&a, n] {
                                  if (n < 6)
                                      a.SetInteger("comboCount", n + 1);
                                  else
                                      a.SetBool("isAttacking", false), a.SetInteger("comboCount", 0);
                              }});
    d.endRules.push_back({&a, "SwordSkill-Attack", [&a] { a.SetBool("isUsingSkill", false); }});
    d.endRules.push_back({&a, "SwordSkill-Buff", [&a] { a.SetBool("isUsingBuff", false); }});
}

// Clears the attack and hurt switches when their states have finished. Without these rules the
// switches would stay on, and a later attack event in the same script would change nothing.
void EnemyEnds(Anim& a, RigPreviewDriver& d, const char* attackParam = "isAttacking",
               const char* attackState = "Attack") {
    // The function keeps its own copy of the name, so the caller need not keep the text alive.
    std::string p = attackParam;
    d.endRules.push_back({&a, attackState, [&a, p] { a.SetBool(p, false); }});
    d.endRules.push_back({&a, "Hurt", [&a] { a.SetBool("isHurt", false); }});
}

void EnemyScript(Anim& a, RigPreviewDriver& d, bool falls) {
    d.period = 9;
    EnemyEnds(a, d);
    // The round ends with isDead on, so the next one has to clear it before anything else.
    At(d, 0.0f, [&a, falls] {
        a.SetBool("isDead", false);
        if (falls)
            a.SetBool("isFalling", true);
        else
            a.SetBool("isRunning", true);
    });
    At(d, 1.5f, [&a, falls] {
        if (falls) a.SetBool("isFalling", false);
        a.SetBool("isRunning", true);
    });
    At(d, 3.0f, [&a] { a.SetBool("isRunning", false), a.SetBool("canAttack", true); });
    At(d, 3.3f, [&a] { a.SetBool("isAttacking", true); });
    At(d, 4.4f, [&a] { a.SetBool("isAttacking", true); });
    // A blow can cut the attack short, and then the attack's end rule does not get its turn. The
    // switch is therefore cleared here by hand.
    At(d, 5.6f, [&a] { a.SetBool("isHurt", true), a.SetBool("isAttacking", false); });
    At(d, 6.4f, [&a] { a.SetBool("isHurt", true), a.SetBool("isDead", true); });
}

// A round for a rig whose attack goes by other names, which is why EnemyEnds is given both the
// parameter and the state. The fall lasts from 4.4 to 5.2, between the attacks and the blow.
void ArcherScript(Anim& a, RigPreviewDriver& d) {
    d.period = 8;
    EnemyEnds(a, d, "isSiegeAttacking", "SiegeAttack");
    At(d, 0.0f, [&a] { a.SetBool("isDead", false), a.SetBool("isRunning", true); });
    At(d, 2.0f, [&a] { a.SetBool("isRunning", false), a.SetBool("isSiegeAttacking", true); });
    At(d, 3.2f, [&a] { a.SetBool("isSiegeAttacking", true); });
    At(d, 4.4f, [&a] { a.SetBool("isSiegeFalling", true); });
    At(d, 5.2f, [&a] { a.SetBool("isSiegeFalling", false); });
    At(d, 5.6f, [&a] { a.SetBool("isHurt", true); });
    At(d, 6.4f, [&a] { a.SetBool("isDead", true); });
}

// Two animated figures share one root here, so each gets a controller of its own and the root's
// animator is not used. If either part is missing nothing is queued, and the driver has nothing to
// do.
void RiderScript(eng::Scene&, eng::GameObject& root, Anim*, RigPreviewDriver& d) {
    eng::GameObject* mount = RigBuilder::FindPart(root, "alienMonster");
    eng::GameObject* rider = RigBuilder::FindPart(root, "skeletonWarrior");
    if (!mount || !rider) return;
    Anim& m = Animate(*mount, "enemy-rider-mount");
    Anim& s = Animate(*rider, "enemy-rider-skeleton");
    d.period = 7;
    EnemyEnds(s, d);
    At(d, 0.0f, [&m, &s] { m.SetBool("isRunning", true), s.SetBool("isDead", false); });
    At(d, 1.5f, [&s] { s.SetBool("isAttacking", true); });
    At(d, 3.0f, [&s] { s.SetBool("isHurt", true), s.SetBool("isAttacking", false); });
    // The mount has no death in this script; it just stops running when its rider dies.
    At(d, 4.5f, [&m, &s] { s.SetBool("isDead", true), m.SetBool("isRunning", false); });
}

// Animates the tower's pieces and its troopers one by one. They meet at 4.0, when the pieces get
// isDead and the troopers begin to fall; the pieces are reset at 0 of the next round.
void SiegeScript(eng::Scene&, eng::GameObject& root, Anim*, RigPreviewDriver& d) {
    d.period = 9;
    std::vector<Anim*> parts, troopers;
    for (const char* group : {"spikes", "wheels", "woods"}) {
        eng::GameObject* g = RigBuilder::FindPart(root, group);
        if (!g) continue;
        // group is a plain char pointer. Wrapping it in a string compares the letters, where == on
        // two pointers would compare addresses.
        const std::string ctl = std::string(group) == "spikes"   ? "siege-spike"
                                : std::string(group) == "wheels" ? "siege-wheel"
                                                                 : "siege-wood";
        for (eng::GameObject* ch : g->children()) parts.push_back(&Animate(*ch, ctl));
    }
    if (eng::GameObject* t = RigBuilder::FindPart(root, "troopers"))
        for (eng::GameObject* trooper : t->children()) {
            // The trooper gets its own rig before its animator, so that the parts are there for
            // the clips to find.
            RigBuilder::BuildInto(*trooper, "enemy-trooper");
            troopers.push_back(&Animate(*trooper, "enemy-trooper"));
        }
    for (Anim* a : troopers) {
        // Names the animator itself. Capturing the loop's pointer by reference would leave the
        // functions with a variable that is gone after the loop.
        Anim& ar = *a;
        EnemyEnds(ar, d, "isSiegeAttacking", "SiegeAttack");
        At(d, 1.0f, [&ar] { ar.SetBool("isSiegeAttacking", true); });
        At(d, 2.4f, [&ar] { ar.SetBool("isSiegeAttacking", true); });
        At(d, 4.0f, [&ar] { ar.SetBool("isSiegeFalling", true); });
        At(d, 5.5f, [&ar] { ar.SetBool("isSiegeFalling", false); });
    }
    for (Anim* a : parts) {
        Anim& p = *a;
        At(d, 0.0f, [&p] { p.SetBool("isDead", false); });
        At(d, 4.0f, [&p] { p.SetBool("isDead", true); });
    }
}

// Hearts and flag are switched on by an event and off by their end rules alone, so they last as
// long as their states do.
void PrincessScript(Anim& a, RigPreviewDriver& d) {
    d.period = 12;
    d.endRules.push_back({&a, "BringOutHearts", [&a] { a.SetBool("isBringOutHearts", false); }});
    d.endRules.push_back({&a, "BringOutFlag", [&a] { a.SetBool("isBringOutFlag", false); }});
    At(d, 1.0f, [&a] { a.SetBool("isRunning", true); });
    At(d, 3.0f, [&a] { a.SetBool("isRunning", false); });
    At(d, 3.5f, [&a] { a.SetBool("isBringOutHearts", true); });
    At(d, 7.0f, [&a] { a.SetBool("isBringOutFlag", true); });
}

// The second attack at 4.4 relies on the end rule having cleared the switch set at 3.3.
void PetScript(Anim& a, RigPreviewDriver& d) {
    d.period = 6;
    d.endRules.push_back({&a, "Attack", [&a] { a.SetBool("isAttacking", false); }});
    At(d, 1.0f, [&a] { a.SetBool("isRunning", true); });
    At(d, 3.0f, [&a] { a.SetBool("isRunning", false), a.SetBool("canAttack", true); });
    At(d, 3.3f, [&a] { a.SetBool("isAttacking", true); });
    At(d, 4.4f, [&a] { a.SetBool("isAttacking", true); });
}

// Switches one bool on and off in each period. Both times should lie below the period: the gate,
// with 1, 4 and 6, is open for 3 seconds and shut for 3.
void Toggle(Anim& a, RigPreviewDriver& d, const char* param, float on, float off, float period) {
    d.period = period;
    std::string p = param;
    At(d, on, [&a, p] { a.SetBool(p, true); });
    At(d, off, [&a, p] { a.SetBool(p, false); });
}

// Built on the first call and kept for the rest of the run. Registered scenes hold pointers to its
// rows, so the vector must not change once made. A script that dereferences its animator needs a
// row with a controller; a row without one needs a script that copes with null.
const std::vector<Preview>& Previews() {
    static const std::vector<Preview> list = {
        {"knight", "knight", "knight", 1.5f, 0.54f, KnightScript},
        {"enemy-melee", "enemy-melee", "enemy-melee", 1.2f, 0.38f,
         [](eng::Scene&, eng::GameObject& root, Anim* a, RigPreviewDriver& d) {
             EnemyScript(*a, d, true);
             // The enemy code shows the parachute while falling and hides it on landing.
             if (eng::GameObject* chute = RigBuilder::FindPart(root, "parachute")) {
                 // The times match the isFalling changes in EnemyScript and have to move together
                 // with them.
                 At(d, 0.0f, [chute] { chute->SetActive(true); });
                 At(d, 1.5f, [chute] { chute->SetActive(false); });
             }
         }},
        {"enemy-melee2", "enemy-melee2", "enemy-melee2", 1.2f, 0.38f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { EnemyScript(*a, d, false); }},
        {"enemy-melee3", "enemy-melee3", "enemy-melee3", 1.2f, 0.38f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { EnemyScript(*a, d, false); }},
        {"enemy-thrower", "enemy-thrower", "enemy-thrower", 1.2f, 0.38f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { EnemyScript(*a, d, false); }},
        {"enemy-patroller", "enemy-patroller", "enemy-patroller", 1.2f, 0.38f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { EnemyScript(*a, d, false); }},
        {"enemy-rammer", "enemy-rammer", "enemy-rammer", 1.4f, 0.48f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { EnemyScript(*a, d, false); }},
        {"enemy-trooper", "enemy-trooper", "enemy-trooper", 1.2f, 0.38f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { ArcherScript(*a, d); }},
        {"enemy-rider", "enemy-rider", nullptr, 1.6f, 0.45f, RiderScript},
        {"siege-tower", "siege-tower", nullptr, 3.4f, 0.0f, SiegeScript},
        {"princess", "princess", "princess", 1.0f, 0.56f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { PrincessScript(*a, d); }},
        {"pig", "pig", "pig", 1.0f, 0.3f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) {
             Toggle(*a, d, "isDropping", 2, 2.2f, 4);
         }},
        {"barrel", "animation/rigs/barrel.json", "barrel", 0.8f, 0.3f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) {
             Toggle(*a, d, "isBreaking", 1, 3, 4);
         }},
        {"gate", "kingdom-battlegate", "gate", 3.6f, 0.0f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) {
             Toggle(*a, d, "isOpen", 1, 4, 6);
         }},
        {"stars", "animation/rigs/stars.json", "stars", 2.4f, 2.0f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) {
             d.period = 8;
             // Counts 0 to 3 come at 0, 2, 4 and 6 seconds, so with a period of 8 each one stays
             // for 2.
             for (int n = 0; n <= 3; ++n) At(d, 2.0f * n, [a, n] { a->SetInteger("totalStars", n); });
         }},
        {"pet-hecky", "pet-hecky", "pet-hecky", 0.7f, 0.16f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { PetScript(*a, d); }},
        {"pet-mouse", "pet-mouse", "pet-mouse", 0.7f, 0.11f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { PetScript(*a, d); }},
        {"pet-gecko", "pet-gecko", "pet-gecko", 0.7f, 0.08f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { PetScript(*a, d); }},
        {"pet-turty", "pet-turty", "pet-turty", 0.7f, 0.12f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { PetScript(*a, d); }},
        {"pet-gori", "pet-gori", "pet-gori", 0.8f, 0.13f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { PetScript(*a, d); }},
        {"pet-gorig", "pet-gorig", "pet-gorig", 0.8f, 0.13f,
         [](eng::Scene&, eng::GameObject&, Anim* a, RigPreviewDriver& d) { PetScript(*a, d); }},
    };
    return list;
}

// The weapon triggers the clips switch, as the game's scenes give them (disabled at rest).
void AddWeaponTriggers(eng::Scene& scene) {
    // Searches the scene and not just the root, because scripts also put animators on parts.
    std::vector<eng::Animator*> all;
    scene.FindComponents(all);
    for (eng::Animator* a : all) {
        if (!a->controller()) continue;
        for (const auto& b : a->controller()->bindings()) {
            if (b.property != eng::AnimatedProperty::ColliderEnabled) continue;
            eng::GameObject* target = &a->gameObject();
            // Follows the binding's path from the animator's object one name at a time:
            // "body/sword" looks for body, then for sword below it. An empty path means the object
            // itself. A name that is not found leaves target null and ends the walk.
            for (std::size_t at = 0; target && at < b.path.size();) {
                std::size_t slash = b.path.find('/', at);
                if (slash == std::string::npos) slash = b.path.size();
                target = target->FindChild(std::string_view(b.path).substr(at, slash - at));
                at = slash + 1;
            }
            // An object that has a collider keeps it as it is. This also prevents a second box
            // when several bindings name the same object.
            if (!target || target->GetComponent<eng::Collider2D>()) continue;
            auto& box = target->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.3f, 1.2f});
            box.SetTrigger(true);
            box.SetEnabled(false);
        }
    }
}

// The order matters: the script receives the root's animator, so that comes first, and the weapon
// triggers come after the script because they look through the animators it adds.
void BuildPreview(const Preview& p, eng::Scene& scene, std::string_view argument) {
    // Heights hang from the ground line. The knight has camera size 1.5 and root height 0.54, so
    // the ground is at -0.9 and the root at -0.36.
    const float groundY = -0.6f * p.cameraSize;
    MakeCamera(scene, p.cameraSize, {0, 0});
    MakeGround(scene, groundY);
    eng::GameObject& root = RigBuilder::Build(scene, p.rig);
    root.transform().SetPosition({0, groundY + p.rootY, 0});
    eng::Animator* anim = p.controller ? &Animate(root, p.controller) : nullptr;
    auto& driver = root.AddComponent<RigPreviewDriver>();
    if (p.script) p.script(scene, root, anim, driver);
    AddWeaponTriggers(scene);
    if (argument.empty()) return;
    // One state on a loop, on the first animator of the rig that has it.
    driver.events.clear();
    // The script had to run even so, since it puts the animators on the parts of rigs such as the
    // siege tower. Emptying both lists keeps the driver from changing parameters under the looper.
    driver.endRules.clear();
    std::vector<eng::Animator*> all;
    scene.FindComponents(all);
    auto& looper = root.AddComponent<StateLooper>();
    looper.state = std::string(argument);
    // If no animator knows the state, looper.anim stays null and the controllers run with their
    // parameters untouched.
    for (eng::Animator* a : all)
        if (a->controller() && a->controller()->FindState(argument) >= 0) {
            looper.anim = a;
            break;
        }
}

}  // namespace

void RegisterRigPreviewScenes() {
    for (const Preview& p : Previews()) {
        // The function copies this pointer to the row itself, which stays good because the table
        // is static.
        const Preview* entry = &p;
        eng::NamedScenes::Register(
            std::string("rig/") + p.name,
            std::string("the ") + p.name + " rig animated (rig/" + p.name + "/STATE: one state)",
            [entry](eng::Scene& s, std::string_view arg) { BuildPreview(*entry, s, arg); });
    }
}
