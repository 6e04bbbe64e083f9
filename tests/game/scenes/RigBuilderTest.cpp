/*
 * Exercises the rig pipeline end to end: JSON text goes through RigBuilder::Parse or Load, Build
 * turns a rig into an object tree, and FindPart and PartPath look things up in the result. The
 * sweep test compares every built object with the parsed part it came from, while the knight,
 * siege tower and rider tests pin names and child counts. Broken text and a missing rig cover the
 * error paths, and the renderer test does the placement arithmetic backwards. Tests that build
 * objects make their own Scene, so no objects carry over between them. The rig and sprite files
 * are read from CW_CONTENT_DIR on disk.
 */
#include "game/scenes/RigBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteStore.h"
#include "game/scenes/RigSpriteRenderer.h"

namespace {

// Returns the file stems, so "knight.json" gives "knight", the form Load and Build take. A missing
// directory throws from directory_iterator and fails the calling test.
std::vector<std::string> AllRigNames() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::string(CW_CONTENT_DIR) + "/Graphic/Rigs"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the order of failures the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RigBuilder, EveryRigLoadsBuildsAndNamesOnlyExistingSprites) {
    const auto names = AllRigNames();
    // Without a lower bound, an empty folder would let the loop below pass without checking
    // anything.
    ASSERT_GE(names.size(), 24u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto r = RigBuilder::Load(name);
        ASSERT_TRUE(r.rig) << r.error;
        eng::Scene scene(0, "rig");
        eng::GameObject& root = RigBuilder::Build(scene, name);
        EXPECT_FLOAT_EQ(root.transform().localScale().x, r.rig->recommendedScale);
        // Names met so far. One set serves two rules: insert reports false on a duplicate name,
        // and a parent not yet in it means the parsed list is not parent-first.
        std::set<std::string> seen;
        for (const RigPart& part : r.rig->parts) {
            SCOPED_TRACE(part.name);
            EXPECT_TRUE(seen.insert(part.name).second);
            EXPECT_TRUE(part.parent == "root" || seen.count(part.parent)) << "parent comes later";
            eng::GameObject* obj = RigBuilder::FindPart(root, part.name);
            ASSERT_NE(obj, nullptr);
            // "root" in a rig is a reserved word for the top object, whose real name is whatever
            // Build gave it, hence the translation.
            EXPECT_EQ(obj->parent()->name(), part.parent == "root" ? root.name() : part.parent);
            EXPECT_EQ(obj->activeSelf(), part.activeAtStart);
            // The angle has been through a quaternion and back, so it is compared with a
            // tolerance.
            EXPECT_NEAR(obj->transform().localRotation().EulerZ(), part.restRotationDeg, 1e-3);
            // The path clips use leads back to the same object.
            const std::string path = RigBuilder::PartPath(*r.rig, part.name);
            eng::GameObject* walk = &root;
            // Walks one path segment per turn. For "body/armBack" (12 characters) the slash is at
            // 4, so at becomes 5; no further slash is found, the end 12 is used, and at becomes
            // 13, which ends the loop. A segment that isn't found leaves walk null and stops it
            // early.
            for (std::size_t at = 0; walk && at <= path.size();) {
                std::size_t slash = path.find('/', at);
                if (slash == std::string::npos) slash = path.size();
                walk = walk->FindChild(std::string_view(path).substr(at, slash - at));
                at = slash + 1;
            }
            EXPECT_EQ(walk, obj) << path;
            auto* sr = obj->GetComponent<RigSpriteRenderer>();
            // A part with no sprite is a plain group, so it must carry no renderer and the picture
            // checks are skipped.
            if (part.sprite.empty()) {
                EXPECT_EQ(sr, nullptr);
                continue;
            }
            ASSERT_NE(sr, nullptr);
            EXPECT_EQ(sr->sortingOrder(), part.sortingOrder);
            // Sprite names are stored relative to the content folder and without their extension.
            EXPECT_TRUE(std::filesystem::exists(std::string(CW_CONTENT_DIR) + "/" + part.sprite + ".svg"))
                << part.sprite;
        }
    }
}

TEST(RigBuilder, KnightGetsSwordModelsAndWingsGroup) {
    eng::Scene scene(0, "rig");
    eng::GameObject& knight = RigBuilder::Build(scene, "knight");
    eng::GameObject* swords = RigBuilder::FindPart(knight, "swords");
    ASSERT_NE(swords, nullptr);
    EXPECT_EQ(swords->parent()->name(), "rightHand");
    ASSERT_EQ(swords->childCount(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(swords->GetChild(i).name(), "sword" + std::to_string(i + 1));
        // All eight models exist in the tree, but only sword1 starts active.
        EXPECT_EQ(swords->GetChild(i).activeSelf(), i == 0);
    }
    // Lookup needs the whole name: "sword" must not match "sword1" or "swords".
    EXPECT_EQ(RigBuilder::FindPart(knight, "sword"), nullptr);
    eng::GameObject* wings = RigBuilder::FindPart(knight, "wings");
    ASSERT_NE(wings, nullptr);
    EXPECT_EQ(wings->parent()->name(), "body");
    EXPECT_NE(wings->FindChild("wingFront"), nullptr);
    EXPECT_NE(wings->FindChild("wingBack"), nullptr);
    // FindPart has to reach inactive objects too, as backArm starts switched off.
    EXPECT_FALSE(RigBuilder::FindPart(knight, "backArm")->activeSelf());
    auto rig = RigBuilder::Load("knight").rig;
    // The path starts below the root, so the rig's own name is not part of it.
    EXPECT_EQ(RigBuilder::PartPath(*rig, "sword3"),
              "body/upperRightArm/lowerRightArm/rightHand/swords/sword3");
}

TEST(RigBuilder, ChildrenListedBeforeTheirParentAreBuiltUnderIt) {
    // enemy rigs list armBack before body
    eng::Scene scene(0, "rig");
    eng::GameObject& orc = RigBuilder::Build(scene, "enemy-melee");
    eng::GameObject* body = orc.FindChild("body");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->FindChild("armBack"), nullptr);
    // Sibling order is pinned as well as parentage.
    EXPECT_EQ(orc.GetChild(0).name(), "legBack");
}

// Messages run file, field, problem, with parts counted from 0. A repeated name is blamed on the
// second part that uses it.
TEST(RigBuilder, BadFilesNameTheFileAndField) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{", "bad.json: not valid JSON"},
        {"[]", "bad.json: (top): must be an object"},
        {R"({"parts": []})", "bad.json: parts: must be a non-empty array"},
        {R"({"parts": [{"name": "a", "sprite": "x", "parent": "root"}]})",
         "bad.json: parts[0].localPosition: missing"},
        {R"({"parts": [{"name": "a", "sprite": "x", "parent": "root", "localPosition": [0]}]})",
         "bad.json: parts[0].localPosition: must be [x, y]"},
        {R"({"parts": [{"name": "a", "sprite": "x", "parent": "leg", "localPosition": [0, 0]}]})",
         "bad.json: parts[0].parent: names no part (\"leg\")"},
        {R"({"parts": [{"name": "a", "sprite": "x", "parent": "b", "localPosition": [0, 0]},
                       {"name": "b", "sprite": "x", "parent": "a", "localPosition": [0, 0]}]})",
         "bad.json: parts[0].parent: parents form a loop"},
        {R"({"parts": [{"name": "a", "sprite": "x", "parent": "root", "localPosition": [0, 0]},
                       {"name": "a", "sprite": "x", "parent": "root", "localPosition": [0, 0]}]})",
         "bad.json: parts[1].name: \"a\" is used twice"},
        {R"({"parts": [{"name": "a", "sprite": "x", "parent": "root", "localPosition": [0, 0], "sortOrder": 1}]})",
         "bad.json: parts[0].sortOrder: unknown field"},
        {R"({"parts": [{"name": "a", "sprite": 3, "parent": "root", "localPosition": [0, 0]}]})",
         "bad.json: parts[0].sprite: must be a string"},
        {R"({"recommendedScale": 0, "parts": [{"name": "a", "sprite": "x", "parent": "root", "localPosition": [0, 0]}]})",
         "bad.json: recommendedScale: must be above 0"},
        {R"({"artFaces": "up", "parts": [{"name": "a", "sprite": "x", "parent": "root", "localPosition": [0, 0]}]})",
         "bad.json: artFaces: must be \"left\" or \"right\""},
    };
    for (const Case& c : cases) {
        auto r = RigBuilder::Parse(c.text, "bad.json");
        EXPECT_FALSE(r.rig) << c.text;
        // rfind with position 0 only tests for a prefix, so a message may carry further detail
        // after the expected text.
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
    }
}

TEST(RigBuilder, MissingRigLogsAndGivesAnEmptyRoot) {
    eng::LogCapture log;
    eng::Scene scene(0, "rig");
    eng::GameObject& root = RigBuilder::Build(scene, "no-such-rig");
    EXPECT_EQ(root.childCount(), 0u);
    // Exactly one line is expected from Build. Load is called after this count, so it can't affect
    // it.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no-such-rig.json: cannot be read"), std::string::npos);
    EXPECT_EQ(RigBuilder::Load("no-such-rig").rig, nullptr);
}

TEST(RigSpriteRenderer, PinsTheRigPivotAndMirrorsRotationUnderAFlippedParent) {
    eng::Scene scene(0, "rig");
    eng::GameObject& root = scene.CreateObject("root");
    eng::GameObject& arm = scene.CreateObject("arm", &root);
    arm.transform().SetLocalPosition({1, 0, 0});
    arm.transform().SetLocalRotation(eng::Quat::Euler(0, 0, 30));
    // A 52x72 px picture whose own pivot is its centre; the rig wants (0.5, 0.64).
    auto& r = arm.AddComponent<RigSpriteRenderer>(
        eng::LoadSprite("Graphic/Characters/Knight/Armors/upper_arm0"), 0, eng::Vec2{0.5f, 0.6389f});
    // With a zero width, the x offset below would vanish whatever the pivot, and the check would
    // prove little.
    ASSERT_FALSE(r.sprite().worldSize().x == 0);
    const eng::Vec2 own = r.sprite().pivot();
    const eng::Vec2 ws = r.sprite().worldSize();
    // The same arm is placed under a normal root and a mirrored one; mirroring x turns 30 degrees
    // into -30 and leaves the y scale alone.
    for (float flip : {1.0f, -1.0f}) {
        SCOPED_TRACE(flip);
        root.transform().SetLocalScale({0.5f * flip, 0.5f, 1});
        const auto p = r.ComputePlacement();
        EXPECT_NEAR(p.angleDeg, 30 * flip, 1e-3);
        EXPECT_NEAR(p.scale.x, 0.5f * flip, 1e-5);
        EXPECT_NEAR(p.scale.y, 0.5f, 1e-5);
        // Undo the draw: the rig pivot, taken through the placement, lands on the joint.
        const eng::Vec2 q{(0.5f - own.x) * ws.x * p.scale.x, (0.6389f - own.y) * ws.y * p.scale.y};
        const float rad = p.angleDeg * 3.14159265f / 180;
        const eng::Vec2 at{p.position.x + q.x * std::cos(rad) - q.y * std::sin(rad),
                           p.position.y + q.x * std::sin(rad) + q.y * std::cos(rad)};
        // The joint sits at local x 1 under a root scaled by 0.5, so it lands at 0.5, or -0.5 when
        // flipped.
        EXPECT_NEAR(at.x, 0.5f * flip, 1e-4);
        EXPECT_NEAR(at.y, 0, 1e-4);
    }
}

}  // namespace

namespace {

TEST(RigBuilder, SiegeTowerAndRiderGetTheGroupsTheirControllersUse) {
    eng::Scene scene(0, "rig");
    eng::GameObject& tower = RigBuilder::Build(scene, "siege-tower");
    struct Group {
        const char* name;
        std::size_t children;
    } groups[] = {{"woods", 9}, {"circles", 3}, {"spikes", 2}, {"wheels", 2}, {"troopers", 2}};
    for (const Group& g : groups) {
        // FindChild is asked on the tower itself, so these groups must hang directly under it.
        eng::GameObject* obj = tower.FindChild(g.name);
        ASSERT_NE(obj, nullptr) << g.name;
        EXPECT_EQ(obj->childCount(), g.children) << g.name;
    }
    // Troopers are empty markers where the archers' rigs go.
    eng::GameObject& trooper = tower.FindChild("troopers")->GetChild(0);
    EXPECT_EQ(trooper.GetComponent<RigSpriteRenderer>(), nullptr);
    ASSERT_TRUE(RigBuilder::BuildInto(trooper, "enemy-trooper"));
    EXPECT_NE(RigBuilder::FindPart(trooper, "weapon"), nullptr);
    // BuildInto fills an existing object and must leave its scale at 1, whereas Build puts
    // recommendedScale on the root it creates.
    EXPECT_FLOAT_EQ(trooper.transform().localScale().x, 1);

    eng::GameObject& rider = RigBuilder::Build(scene, "enemy-rider");
    eng::GameObject* mount = rider.FindChild("alienMonster");
    eng::GameObject* skeleton = rider.FindChild("skeletonWarrior");
    ASSERT_TRUE(mount && skeleton);
    EXPECT_NE(mount->FindChild("mountBody"), nullptr);
    EXPECT_NE(RigBuilder::FindPart(*skeleton, "skeletonSword"), nullptr);
    // The search stays below the object it is given, so the mount must not find the warrior's
    // sword.
    EXPECT_EQ(RigBuilder::FindPart(*mount, "skeletonSword"), nullptr);
}

}  // namespace
