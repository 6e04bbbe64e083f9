// The characters' animator controllers against what the game code asks of them: the parameter
// and state names it sets and tests, states whose end it waits for, and tracks that land on
// real parts of the rigs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/knight/KnightController.h"
#include "game/scenes/RigBuilder.h"
#include "game/scenes/SceneCommon.h"

namespace {

using eng::AnimatorParameterType;
using Type = AnimatorParameterType;

// Checks the animator controllers under content/animation against one shared table and then in
// motion. Each table row ties a controller to a rig, to the part its tracks start from and to the
// parameter and state names the game code uses; the table tests load the controller and look those
// names and paths up. The play-through tests build a live rig with MakeRig, set parameters as the
// game would and step frames until a state is reached or has ended. What counts as ended is
// decided in one place, by Ended, which RunToEnd polls. A new controller file needs a row, or the
// coverage test fails.
struct ControllerSpec {
    const char* controller;                            // content/animation/<name>.controller.json
    // Null stands for a controller tried on a single bare object, so its bindings must key that
    // object itself. A rig can also be given as a file path, as the barrel and the stars are.
    const char* rig;                                   // rig whose parts the tracks key
    // Track paths are walked from this part, not from the rig's root. It must not be null, because
    // its first character is read to tell "" from a name.
    const char* base;                                  // part that carries the animator ("" = the rig root)
    // The check runs one way: a name listed here must exist in the controller with this type, but
    // a parameter the controller has beyond these is not reported.
    std::vector<std::pair<const char*, Type>> params;  // set or tested by the game code
    std::vector<const char*> states;                   // tested by name
    // These must not loop, so a state that repeats, such as a run cycle, does not belong here.
    std::vector<const char*> ending;                   // the code waits for these to end
};

// The table is built on the first call and then shared by reference, so the tests can hold
// references to its rows. Rows are not unique by controller: siege-spike appears for spike1 and
// for spike2, because the same clips must fit both parts.
const std::vector<ControllerSpec>& Setups() {
    static const std::vector<ControllerSpec> setups = {
        {"knight",
         "knight",
         "",
         {{"verticalSpeed", Type::Float},
          {"isRunning", Type::Bool},
          {"isJumping", Type::Bool},
          {"isAttacking", Type::Bool},
          {"comboCount", Type::Int},
          {"isUsingSkill", Type::Bool},
          {"isUsingBuff", Type::Bool},
          {"isUsingFinalSkill", Type::Bool},
          {"isDead", Type::Bool}},
         {"Sword-Attack1", "Sword-Attack2", "Sword-Attack3", "Sword-Attack4", "Sword-Attack5",
          "Sword-Attack6", "SwordSkill-Buff", "SwordSkill-Attack"},
         {"Sword-Attack1", "Sword-Attack2", "Sword-Attack3", "Sword-Attack4", "Sword-Attack5",
          "Sword-Attack6", "SwordSkill-Buff", "SwordSkill-Attack"}},
        {"knight-wings", "knight", "wings", {{"isGrounded", Type::Bool}, {"isFlying", Type::Bool}}, {}, {}},
        {"knight-cannon", "knight", "backArm", {{"isShooting", Type::Bool}}, {}, {}},
        {"enemy-melee",
         "enemy-melee",
         "",
         {{"isRunning", Type::Bool},
          {"isFalling", Type::Bool},
          {"isAttacking", Type::Bool},
          {"canAttack", Type::Bool},
          {"isHurt", Type::Bool},
          {"isDead", Type::Bool}},
         {"Attack", "Hurt"},
         {"Attack", "Hurt"}},
        {"enemy-melee2",
         "enemy-melee2",
         "",
         {{"isRunning", Type::Bool},
          {"isFalling", Type::Bool},
          {"isAttacking", Type::Bool},
          {"canAttack", Type::Bool},
          {"isHurt", Type::Bool},
          {"isDead", Type::Bool}},
         {"Attack", "Hurt"},
         {"Attack", "Hurt"}},
        {"enemy-melee3",
         "enemy-melee3",
         "",
         {{"isRunning", Type::Bool},
          {"isFalling", Type::Bool},
          {"isAttacking", Type::Bool},
          {"canAttack", Type::Bool},
          {"isHurt", Type::Bool},
          {"isDead", Type::Bool}},
         {"Attack", "Hurt"},
         {"Attack", "Hurt"}},
        {"enemy-thrower",
         "enemy-thrower",
         "",
         {{"isRunning", Type::Bool},
          {"isAttacking", Type::Bool},
          {"canAttack", Type::Bool},
          {"isHurt", Type::Bool},
          {"isDead", Type::Bool}},
         {"Attack", "Hurt"},
         {"Attack", "Hurt"}},
        {"enemy-patroller",
         "enemy-patroller",
         "",
         {{"isRunning", Type::Bool},
          {"isAttacking", Type::Bool},
          {"isHurt", Type::Bool},
          {"isDead", Type::Bool}},
         {"Attack", "Hurt"},
         {"Attack", "Hurt"}},
        // attackCondition "isSiegeAttacking", attackName "SiegeAttack" (see the README).
        {"enemy-trooper",
         "enemy-trooper",
         "",
         {{"isRunning", Type::Bool},
          {"isSiegeAttacking", Type::Bool},
          {"isSiegeFalling", Type::Bool},
          {"canAttack", Type::Bool},
          {"isHurt", Type::Bool},
          {"isDead", Type::Bool}},
         {"SiegeAttack", "Hurt"},
         {"SiegeAttack", "Hurt"}},
        {"enemy-rammer",
         "enemy-rammer",
         "",
         {{"isRunning", Type::Bool},
          {"isAttacking", Type::Bool},
          {"canAttack", Type::Bool},
          {"isHurt", Type::Bool},
          {"isDead", Type::Bool}},
         {"Attack", "Hurt"},
         {"Attack", "Hurt"}},
        {"enemy-rider-mount", "enemy-rider", "alienMonster", {{"isRunning", Type::Bool}}, {}, {}},
        {"enemy-rider-skeleton",
         "enemy-rider",
         "skeletonWarrior",
         {{"isAttacking", Type::Bool}, {"isHurt", Type::Bool}, {"isDead", Type::Bool}},
         {"Attack", "Hurt"},
         {"Attack", "Hurt"}},
        {"siege-spike", "siege-tower", "spike1", {{"isDead", Type::Bool}}, {}, {}},
        {"siege-spike", "siege-tower", "spike2", {{"isDead", Type::Bool}}, {}, {}},
        {"siege-wheel", "siege-tower", "wheel1", {{"isDead", Type::Bool}}, {}, {}},
        {"siege-wood", "siege-tower", "plank2", {{"isDead", Type::Bool}}, {}, {}},
        {"siege-wood", "siege-tower", "battlement", {{"isDead", Type::Bool}}, {}, {}},
        {"princess",
         "princess",
         "",
         {{"isRunning", Type::Bool}, {"isBringOutHearts", Type::Bool}, {"isBringOutFlag", Type::Bool}},
         {"BringOutHearts", "BringOutFlag"},
         {"BringOutHearts", "BringOutFlag"}},
        {"pig", "pig", "", {{"isDropping", Type::Bool}}, {}, {}},
        {"barrel", "animation/rigs/barrel.json", "", {{"isBreaking", Type::Bool}}, {}, {}},
        {"pet-hecky",
         "pet-hecky",
         "",
         {{"isRunning", Type::Bool}, {"isAttacking", Type::Bool}, {"canAttack", Type::Bool}},
         {"Attack"},
         {"Attack"}},
        {"pet-mouse",
         "pet-mouse",
         "",
         {{"isRunning", Type::Bool}, {"isAttacking", Type::Bool}, {"canAttack", Type::Bool}},
         {"Attack"},
         {"Attack"}},
        {"pet-gecko",
         "pet-gecko",
         "",
         {{"isRunning", Type::Bool}, {"isAttacking", Type::Bool}, {"canAttack", Type::Bool}},
         {"Attack"},
         {"Attack"}},
        {"pet-turty",
         "pet-turty",
         "",
         {{"isRunning", Type::Bool}, {"isAttacking", Type::Bool}, {"canAttack", Type::Bool}},
         {"Attack"},
         {"Attack"}},
        {"pet-gori",
         "pet-gori",
         "",
         {{"isRunning", Type::Bool}, {"isAttacking", Type::Bool}, {"canAttack", Type::Bool}},
         {"Attack"},
         {"Attack"}},
        {"pet-gorig",
         "pet-gorig",
         "",
         {{"isRunning", Type::Bool}, {"isAttacking", Type::Bool}, {"canAttack", Type::Bool}},
         {"Attack"},
         {"Attack"}},
        {"gate", "kingdom-battlegate", "", {{"isOpen", Type::Bool}}, {}, {}},
        {"bird", nullptr, "", {{"isFlying", Type::Bool}}, {}, {}},
        {"stars", "animation/rigs/stars.json", "", {{"totalStars", Type::Int}}, {}, {}},
        {"emotion", nullptr, "", {}, {}, {}},
    };
    return setups;
}

// Gives the path relative to the content root, as Load and SetController take it: "pig" becomes
// "animation/pig.controller.json".
std::string ControllerPath(const char* name) { return std::string("animation/") + name + ".controller.json"; }

// Follows a slash-separated path one child at a time and gives null as soon as a name is not
// found. "body/swordTrail/swoosh" asks for body, then swordTrail in it, then swoosh in that. An
// empty path returns the starting object, and a null start gives null.
eng::GameObject* Walk(eng::GameObject* from, const std::string& path) {
    // For "body/swordTrail", 15 characters long, the first slash is at 4, so the first name is
    // characters 0 to 3 and the next starts at 5. The last name ends at 15, which puts the
    // position at 16 and stops the loop.
    for (std::size_t at = 0; from && at < path.size();) {
        std::size_t slash = path.find('/', at);
        // The last name has no slash after it. Left at npos, the step to slash + 1 would wrap to 0
        // and the walk would begin again from the first name.
        if (slash == std::string::npos) slash = path.size();
        from = from->FindChild(std::string_view(path).substr(at, slash - at));
        at = slash + 1;
    }
    return from;
}

// Objects the scene builder adds to a rig for the clips to key: the knight's sword trail, as
// SceneCommon::Knight makes it (the trail object shown by the code, its swoosh hidden).
void AddScenePartsTo(eng::Scene& scene, eng::GameObject& root, std::string_view rig) {
    // Other rigs are left as built, so callers can pass any rig name without asking first.
    if (rig != "knight") return;
    // The trail hangs under the body because the path walked later is body/swordTrail/swoosh from
    // the root. Under another parent that walk would give null.
    eng::GameObject& trail = scene.CreateObject("swordTrail", RigBuilder::FindPart(root, "body"));
    // Only the swoosh starts hidden; the trail object above it stays active. A clip therefore has
    // to switch on just this one object for the trail to show.
    scene.CreateObject("swoosh", &trail).SetActive(false);
}

// Compares the folder with the table in one direction: a file without a row fails here. A row
// without a file fails in the next two tests, where loading it is asserted. Expectations are used
// rather than assertions, so one run lists every file at fault.
TEST(Controllers, EveryControllerFileIsCoveredAndLoads) {
    // A set, because controllers such as siege-wood have more than one row and only the name
    // matters here.
    std::set<std::string> covered;
    for (const auto& s : Setups()) covered.insert(s.controller);
    // The iterator does not go down into subfolders, so the files in animation/rigs are not looked
    // at. If the folder cannot be opened it throws, so a wrong content path does not pass as an
    // empty folder.
    for (const auto& e : std::filesystem::directory_iterator(std::string(CW_CONTENT_DIR) + "/animation")) {
        const std::string file = e.path().filename().string();
        const std::string suffix = ".controller.json";
        // The length is tested first because the subtraction that follows is unsigned and would
        // wrap for a short name. The suffix has 16 characters: "pig.controller.json" has 19, which
        // leaves "pig", while a file named with the suffix alone is skipped.
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        EXPECT_TRUE(covered.count(name)) << file << " has no entry in this test";
        // Loading is tried even when the row is missing, so a new and broken file reports both
        // failures at once.
        auto r = eng::AnimatorController::Load("animation/" + file);
        EXPECT_TRUE(r.controller) << r.error;
    }
}

// The game refers to parameters and states by string, which the compiler cannot check, so a
// renamed one would only show at run time. This test looks each listed name up in the loaded
// controller. The assertions leave the whole test at the first hard failure, and the trace names
// the controller it happened in.
TEST(Controllers, NamesTheGameUsesExistWithTheirTypes) {
    for (const auto& setup : Setups()) {
        SCOPED_TRACE(setup.controller);
        auto r = eng::AnimatorController::Load(ControllerPath(setup.controller));
        ASSERT_TRUE(r.controller) << r.error;
        // This refers into the load result, so that result has to stay alive for the rest of the
        // loop body.
        const auto& c = *r.controller;
        for (const auto& [name, type] : setup.params) {
            const int i = c.FindParameter(name);
            // A missing name gives a negative index. Asserting here keeps it from being used on
            // the parameter list in the next check.
            ASSERT_GE(i, 0) << "parameter " << name;
            EXPECT_EQ(c.parameters()[i].type, type) << name;
        }
        for (const char* state : setup.states) EXPECT_GE(c.FindState(state), 0) << "state " << state;
        // A state the code waits for must end: no loop, so its normalized time passes 1.
        for (const char* state : setup.ending) {
            // Looked up afresh rather than taken from the loop above, so a state listed only under
            // `ending` is still checked.
            const int i = c.FindState(state);
            ASSERT_GE(i, 0);
            EXPECT_FALSE(c.states()[i].loop) << state;
            // Rules out a state with next to no clip in it, which would end almost as soon as it
            // began.
            EXPECT_GT(c.states()[i].length, 0.05f) << state;
        }
    }
}

// Builds each row's rig, goes to the part that would carry the animator and walks every binding
// path from there. No frame is run, so this is purely about names and structure: renaming or
// moving a rig part makes the matching track fail here.
TEST(Controllers, EveryTrackKeysAPartOfItsRig) {
    for (const auto& setup : Setups()) {
        // The rig may be null, which cannot be appended to a string, so a fixed text takes its
        // place in the trace.
        SCOPED_TRACE(std::string(setup.controller) + " on " + (setup.rig ? setup.rig : "(own object)") + "/" +
                     setup.base);
        auto r = eng::AnimatorController::Load(ControllerPath(setup.controller));
        ASSERT_TRUE(r.controller) << r.error;
        // Each row gets its own scene, so parts left from an earlier rig cannot satisfy a later
        // row.
        eng::Scene scene(0, "rig");
        eng::GameObject* base = &scene.CreateObject("own");
        if (setup.rig) {
            eng::GameObject& root = RigBuilder::Build(scene, setup.rig);
            ASSERT_GT(root.childCount(), 0u);
            // This has to come before the bindings are walked, or the knight's clips that key the
            // swoosh would find no part there.
            AddScenePartsTo(scene, root, setup.rig);
            // An empty name means the root. The enemy-rider rig shows why the base matters: its
            // mount controller starts at alienMonster and its rider controller at skeletonWarrior,
            // within the same rig.
            base = *setup.base ? RigBuilder::FindPart(root, setup.base) : &root;
            ASSERT_NE(base, nullptr);
        }
        // Parts the game code shows and hides itself: a clip keying them would fight the code.
        static const std::set<std::string> codeShown = {
            "shadow",  "parachute", "wings",     "backArm",  "swords",    "swordTrail", "dummyBarrel",
            "circles", "signOpen",  "signClose", "doorOpen", "doorClose", "sword1",     "sword2",
            "sword3",  "sword4",    "sword5",    "sword6",   "sword7",    "sword8"};
        for (const auto& b : r.controller->bindings()) {
            eng::GameObject* target = b.path.empty() ? base : Walk(base, b.path);
            EXPECT_NE(target, nullptr) << "no part at \"" << b.path << "\"";
            // Only the key that shows and hides is forbidden on these parts; clips may still move
            // or turn them. The null test is needed because the expectation above does not stop
            // the loop when a part is missing.
            if (target && b.property == eng::AnimatedProperty::Active) {
                EXPECT_FALSE(codeShown.count(target->name())) << "a clip shows or hides " << b.path;
            }
        }
        // Sprite paths are kept relative to the content root and without an extension, so ".svg"
        // is added before looking for the file.
        for (const auto& sprite : r.controller->spritePaths())
            EXPECT_TRUE(std::filesystem::exists(std::string(CW_CONTENT_DIR) + "/" + sprite + ".svg"))
                << sprite;
    }
}

// ---------------------------------------------------------------------------------------------
// Play-throughs on the built rigs, driving the parameters the way the game code does.

constexpr int kMaxFrames = 60 * 5;

// Pointers into the scene that MakeRig returns. The scene owns the objects, so these are good only
// as long as that TestScene lives, and each test keeps both in the same scope.
struct Rigged {
    eng::Animator* anim = nullptr;
    // Stays null when no trigger part was asked for; the checks on the blade are then skipped.
    eng::Collider2D* trigger = nullptr;
    eng::GameObject* swoosh = nullptr;  // the knight's sword trail picture
};

// Builds a rig with its controller; `triggerPart` gets a disabled trigger box the clips switch.
std::unique_ptr<eng::TestScene> MakeRig(const char* rig, const char* controller, const char* triggerPart,
                                        Rigged& out) {
    // The tests read `out` right after MakeRig returns, so they count on the builder having run
    // inside the constructor. `out` is captured by reference so that the caller's struct is
    // filled, while the other arguments are plain pointers and are copied.
    return std::make_unique<eng::TestScene>([=, &out](eng::Scene& s) {
        eng::GameObject& root = RigBuilder::Build(s, rig);
        AddScenePartsTo(s, root, rig);
        // Walked after the trail has been added. For rigs other than the knight nothing was added,
        // and the result is then expected to be null.
        out.swoosh = Walk(&root, "body/swordTrail/swoosh");
        if (triggerPart) {
            auto& box =
                RigBuilder::FindPart(root, triggerPart)->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.2f, 1});
            box.SetTrigger(true);
            // Off from the start, and no test switches it on, so an enabled box later on is the
            // work of the clips.
            box.SetEnabled(false);
            out.trigger = &box;
        }
        // The animator sits on the root, so MakeRig suits only controllers whose base in the table
        // is "". One meant for a part, such as knight-wings, would have its paths walked from the
        // wrong object.
        auto& a = root.AddComponent<eng::Animator>();
        a.SetController(ControllerPath(controller));
        out.anim = &a;
    });
}

// Ended means that the state is current, has played past its full length and is not blending into
// another. Attack at normalized time 1.02 counts, but no longer once the blend to Idle has begun.
// A state therefore has to hold its last pose until a parameter releases it, or this may never be
// seen as true.
bool Ended(const eng::Animator& a, std::string_view state) {
    const auto info = a.GetCurrentAnimatorStateInfo(0);
    return info.IsName(state) && info.normalizedTime > 1 && !a.IsInTransition(0);
}

// Runs frames until the state has ended; reports whether the trigger was on at some frame, and
// the frames the swoosh showed and those of them with the blade dead.
struct Shown {
    // withoutBlade counts a part of `frames`, so it cannot exceed it. If the swoosh shows for 5
    // frames and the collider is on for 3 of them, the result is 5 and 2. Without a trigger it
    // stays 0.
    int frames = 0, withoutBlade = 0;
};
// The sampling happens inside the condition given to RunUntil, so the trigger and the swoosh are
// looked at each time the end is tested. After at most 300 frames it gives up and returns false.
bool RunToEnd(eng::TestScene& t, const eng::Animator& a, std::string_view state,
              const eng::Collider2D* trigger, bool* triggerWasOn = nullptr,
              const eng::GameObject* swoosh = nullptr, Shown* shown = nullptr) {
    // Once set it is not cleared, so a single sample with the blade on is enough.
    bool on = false;
    Shown seen;
    const bool ended = t.RunUntil(
        [&] {
            // Sampled before the end is tested, so the last frame is counted as well.
            if (trigger && trigger->enabled()) on = true;
            if (swoosh && swoosh->activeSelf()) {
                ++seen.frames;
                if (trigger && !trigger->enabled()) ++seen.withoutBlade;
            }
            return Ended(a, state);
        },
        kMaxFrames);
    // The results are written after a timeout too, so a caller can still report what was seen.
    if (triggerWasOn) *triggerWasOn = on;
    if (shown) *shown = seen;
    return ended;
}

// Plays all six combo steps in one go. isAttacking is set once and held, and comboCount alone
// moves the combo on: step 1 starts without it, then 2 leads to Sword-Attack2, and so on up to 6.
// Each step must end by itself and hold there until the next count arrives.
TEST(KnightController, ComboStepsFollowOneAnotherAndEachEndsWithTheBladeLiveOnlyMidSwing) {
    Rigged k;
    auto t = MakeRig("knight", "knight", "swords", k);
    eng::Animator& a = *k.anim;
    t->RunFrames(3);
    EXPECT_TRUE(a.IsName("Idle"));
    a.SetBool("isRunning", true);  // the attack may start while the run button is held
    t->RunFrames(10);
    EXPECT_TRUE(a.IsName("Run"));
    a.SetBool("isAttacking", true);
    for (int n = 1; n <= 6; ++n) {
        const std::string name = "Sword-Attack" + std::to_string(n);
        SCOPED_TRACE(name);
        // Waiting for the blend to finish keeps the frames shared with the previous step out of
        // the counts taken below.
        ASSERT_TRUE(t->RunUntil([&] { return a.IsName(name) && !a.IsInTransition(0); }, 30));
        bool on = false;
        Shown trail;
        ASSERT_TRUE(RunToEnd(*t, a, name, k.trigger, &on, k.swoosh, &trail));
        EXPECT_TRUE(on) << "the sword trigger never came on";
        // By now the step has ended, so a clip that switches the box on must also have switched it
        // off. Otherwise the blade would go on hitting while the pose is held.
        EXPECT_FALSE(k.trigger->enabled()) << "the sword trigger stays on after the swing";
        // The trail shows for a few frames of the cut (it may linger a frame or two past it).
        EXPECT_GE(trail.frames, 3) << "the sword trail hardly shows";
        EXPECT_LE(trail.withoutBlade, 3) << "the sword trail shows outside the cut";
        EXPECT_FALSE(k.swoosh->activeSelf()) << "the sword trail stays on after the swing";
        // While the finished step is current the same check keeps holding.
        t->RunFrames(2);
        EXPECT_TRUE(Ended(a, name));
        if (n < 6) a.SetInteger("comboCount", n + 1);
    }
    a.SetBool("isAttacking", false);
    a.SetInteger("comboCount", 0);
    // Running has been on since before the first swing. It is cleared as well because the wait
    // below is for Idle, not Run.
    a.SetBool("isRunning", false);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle") && !a.IsInTransition(0); }, 30));
    EXPECT_FALSE(k.trigger->enabled());
    EXPECT_FALSE(k.swoosh->activeSelf());
}

// The clips key the swoosh by its path; a scene that builds it elsewhere would leave the trail
// dark with only a log line.
TEST(KnightController, TheSceneBuildsTheSwooshWhereTheClipsKeyIt) {
    // Uses the knight as the game's own scene code builds it, not MakeRig. That ties the hand-made
    // trail in AddScenePartsTo to the real one: if the scene code moves the swoosh, this test
    // fails while the play-throughs would still pass.
    eng::TestScene t([](eng::Scene& s) {
        SceneCommon::Managers(s, 1);
        SceneCommon::Knight(s, 0, 10);
    });
    KnightController& kc = t.Get<KnightController>();
    ASSERT_NE(kc.swordTrail, nullptr);
    eng::GameObject* swoosh = Walk(&kc.gameObject(), "body/swordTrail/swoosh");
    ASSERT_NE(swoosh, nullptr);
    // The two objects are switched by different hands: the game code has the trail object, the
    // clips have the swoosh below it. Both must be on for the picture to show.
    EXPECT_EQ(swoosh->parent(), kc.swordTrail);
    t.RunFrames(3);
    EXPECT_TRUE(kc.swordTrail->activeSelf());
    EXPECT_FALSE(swoosh->activeSelf()) << "the swoosh shows while the knight stands";
    eng::Animator& a = *kc.gameObject().GetComponent<eng::Animator>();
    a.SetBool("isAttacking", true);
    EXPECT_TRUE(t.RunUntil([&] { return swoosh->activeSelf(); }, 40)) << "the swing shows no trail";
    // The count starts afresh once the swoosh is visible, so it has to go out again within 20
    // frames.
    EXPECT_TRUE(t.RunUntil([&] { return !swoosh->activeSelf(); }, 20));
}

TEST(KnightController, ActionsEndAndDeathHoldsUntilRevival) {
    struct Case {
        const char* param;
        const char* state;
    } cases[] = {{"isUsingSkill", "SwordSkill-Attack"}, {"isUsingBuff", "SwordSkill-Buff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Rigged k;
        auto t = MakeRig("knight", "knight", "swords", k);
        eng::Animator& a = *k.anim;
        t->RunFrames(2);
        a.SetBool(c.param, true);
        Shown trail;
        // No trigger is passed, since only the swoosh matters here. A single frame of it showing
        // would break the expected count of 0.
        ASSERT_TRUE(RunToEnd(*t, a, c.state, nullptr, nullptr, k.swoosh, &trail));
        EXPECT_EQ(trail.frames, 0) << "no swing, no sword trail";
        a.SetBool(c.param, false);
        ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle"); }, 30));
    }
    // A fresh rig, so the death part does not start from parameters or poses left by the cases
    // above.
    Rigged k;
    auto t = MakeRig("knight", "knight", "swords", k);
    eng::Animator& a = *k.anim;
    t->RunFrames(2);
    a.SetBool("isUsingFinalSkill", true);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("SwordSkill-Final"); }, 30));
    // Death during the final skill: its parameter stays set until the scheduled stop.
    a.SetBool("isDead", true);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Dead") && !a.IsInTransition(0); }, 30));
    // Both isDead and isUsingFinalSkill are still set during these two seconds, so a way back from
    // Dead into the skill would show up here.
    t->RunSeconds(2);
    EXPECT_TRUE(a.IsName("Dead"));
    // Both are cleared before the next frame. With the skill's parameter left on, the revived
    // knight would have a reason to go back into the skill rather than to Idle.
    a.SetBool("isUsingFinalSkill", false);
    a.SetBool("isDead", false);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle"); }, 30));
}

// Takes the vertical speed through 3, -0.01, -1.2 and 0: rising, just past the top, falling,
// landed. The change from Jump to Fall has to lie somewhere between -0.01 and -1.2; the exact
// limit is left to the controller.
TEST(KnightController, JumpGlideAndLanding) {
    Rigged k;
    auto t = MakeRig("knight", "knight", "swords", k);
    eng::Animator& a = *k.anim;
    t->RunFrames(2);
    a.SetBool("isJumping", true);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Jump"); }, 10));
    a.SetFloat("verticalSpeed", 3);
    t->RunFrames(20);
    a.SetBool("isJumping", false);  // the knight begins to fall at -0.01
    a.SetFloat("verticalSpeed", -0.01f);
    t->RunFrames(5);
    EXPECT_TRUE(a.IsName("Jump")) << "no landing pose at the top of the jump";
    a.SetFloat("verticalSpeed", -1.2f);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Fall") && !a.IsInTransition(0); }, 30));
    a.SetBool("isRunning", true);  // steering in the air keeps the glide
    t->RunFrames(20);
    EXPECT_TRUE(a.IsName("Fall"));
    // isRunning is still set, so a landing while steering must arrive in Run within 30 frames and
    // not stay in Idle.
    a.SetFloat("verticalSpeed", 0);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Run"); }, 30));
}

// Takes each enemy through a life in one scene: run, two attacks, a blow in mid-attack, death. The
// parameters carry over from one stage to the next, so the order matters. The controller's name
// serves as the rig's name too.
TEST(EnemyControllers, AttackAndHurtEndDeathIsFinal) {
    struct Case {
        const char* controller;
        const char* trigger;  // part whose collider the attack switches, or null
    } cases[] = {{"enemy-melee", "weapon"},  {"enemy-melee2", "weapon"},   {"enemy-melee3", "weapon"},
                 {"enemy-thrower", nullptr}, {"enemy-patroller", nullptr}, {"enemy-rammer", "weapon"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        Rigged e;
        auto t = MakeRig(c.controller, c.controller, c.trigger, e);
        eng::Animator& a = *e.anim;
        a.SetBool("isRunning", true);
        t->RunFrames(15);
        EXPECT_TRUE(a.IsName("Run"));
        // At the castle: stop, strike, wait, strike again.
        a.SetBool("isRunning", false);
        // canAttack stays on from here to the end; only isAttacking is switched for each strike.
        a.SetBool("canAttack", true);
        // The second round shows that the attack can be entered again from Idle and plays through
        // once more.
        for (int round = 0; round < 2; ++round) {
            a.SetBool("isAttacking", true);
            bool on = false;
            ASSERT_TRUE(RunToEnd(*t, a, "Attack", e.trigger, &on));
            if (e.trigger) {
                EXPECT_TRUE(on);
                EXPECT_FALSE(e.trigger->enabled());
            }
            a.SetBool("isAttacking", false);
            ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle"); }, 30));
        }
        // A blow during an attack: hurt takes over and ends.
        a.SetBool("isAttacking", true);
        t->RunFrames(12);
        // Cleared together with setting isHurt, so that when Hurt is released the enemy goes to
        // Idle and not back into the attack.
        a.SetBool("isAttacking", false);
        a.SetBool("isHurt", true);
        ASSERT_TRUE(RunToEnd(*t, a, "Hurt", nullptr));
        if (e.trigger) {
            EXPECT_FALSE(e.trigger->enabled()) << "an interrupted swing leaves the blade live";
        }
        a.SetBool("isHurt", false);
        ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle"); }, 30));
        // The killing blow marks hurt too; a poison death sets hurt after dead. Dead stays.
        a.SetBool("isDead", true);
        a.SetBool("isHurt", true);
        ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Dead"); }, 30));
        // isHurt is still set all this time, so a way from Dead into Hurt would be seen.
        t->RunSeconds(3);
        EXPECT_TRUE(a.IsName("Dead"));
    }
}

TEST(EnemyControllers, ParachuteLandsIntoTheMarch) {
    Rigged e;
    auto t = MakeRig("enemy-melee", "enemy-melee", "weapon", e);
    eng::Animator& a = *e.anim;
    a.SetBool("isFalling", true);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Fall"); }, 10));
    a.SetBool("isFalling", false);
    a.SetBool("isRunning", true);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Run"); }, 30));
}

// The end of the shot is what clears isSiegeAttacking. If the tower's fall cut the shot and it
// never played to its end afterwards, the archer would be stuck with the parameter set. The test
// therefore wants SiegeAttack to run again after the landing and to end.
TEST(EnemyControllers, ArcherShotCutByTheTowersFallStillEndsAfterTheLanding) {
    Rigged e;
    auto t = MakeRig("enemy-trooper", "enemy-trooper", nullptr, e);
    eng::Animator& a = *e.anim;
    t->RunFrames(2);
    a.SetBool("canAttack", true);
    a.SetBool("isSiegeAttacking", true);
    ASSERT_TRUE(RunToEnd(*t, a, "SiegeAttack", nullptr));
    a.SetBool("isSiegeAttacking", false);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle"); }, 30));
    // Next shot; the tower falls in the middle of it.
    a.SetBool("isSiegeAttacking", true);
    t->RunFrames(10);
    a.SetBool("isSiegeFalling", true);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("SiegeFall"); }, 10));
    t->RunSeconds(1);
    a.SetBool("isSiegeFalling", false);  // landed; the shot's parameter is still set
    ASSERT_TRUE(RunToEnd(*t, a, "SiegeAttack", nullptr));
    a.SetBool("isSiegeAttacking", false);  // the end of the shot clears it, on foot too
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle") && !a.IsInTransition(0); }, 30));
    // canAttack is still on, and by itself it must not start another shot.
    t->RunFrames(30);
    EXPECT_TRUE(a.IsName("Idle"));
    // Hurt on the way down is not cut short by the fall.
    a.SetBool("isHurt", true);
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Hurt"); }, 10));
    a.SetBool("isSiegeFalling", true);
    ASSERT_TRUE(RunToEnd(*t, a, "Hurt", nullptr));
    a.SetBool("isHurt", false);
    // The fall's parameter is still set, so once Hurt is released the archer goes on falling.
    ASSERT_TRUE(t->RunUntil([&] { return a.IsName("SiegeFall"); }, 30));
}

TEST(OtherControllers, PrincessAndPetStatesEnd) {
    {
        Rigged p;
        auto t = MakeRig("princess", "princess", nullptr, p);
        eng::Animator& a = *p.anim;
        t->RunFrames(2);
        a.SetBool("isBringOutHearts", true);
        ASSERT_TRUE(RunToEnd(*t, a, "BringOutHearts", nullptr));
        a.SetBool("isBringOutHearts", false);
        ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle"); }, 60));
        a.SetBool("isBringOutFlag", true);
        ASSERT_TRUE(RunToEnd(*t, a, "BringOutFlag", nullptr));
        a.SetBool("isBringOutFlag", false);
        ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle"); }, 60));
    }
    for (const char* pet : {"pet-gori", "pet-hecky"}) {
        SCOPED_TRACE(pet);
        Rigged p;
        // Only pet-gori gets a trigger box, on its front arm. For pet-hecky the trigger stays null
        // and only the end of the attack is checked.
        auto t = MakeRig(pet, pet, std::string(pet) == "pet-gori" ? "armFront" : nullptr, p);
        eng::Animator& a = *p.anim;
        a.SetBool("isRunning", true);
        t->RunFrames(10);
        // Both parameters change before the next frame, so the pet goes from running into the
        // attack with no idle frame asked for in between.
        a.SetBool("isRunning", false);
        a.SetBool("isAttacking", true);
        bool on = false;
        ASSERT_TRUE(RunToEnd(*t, a, "Attack", p.trigger, &on));
        if (p.trigger) {
            EXPECT_TRUE(on);
        }
        a.SetBool("isAttacking", false);
        ASSERT_TRUE(t->RunUntil([&] { return a.IsName("Idle"); }, 30));
    }
}

}  // namespace
