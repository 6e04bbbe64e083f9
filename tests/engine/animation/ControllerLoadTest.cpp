/*
 * Checks that controller JSON either becomes a usable controller or fails with a message that says
 * where the fault lies. Load reads a path and Parse takes text plus a name to blame; both give a
 * result whose controller is empty on failure and whose error then names the source. Most bad
 * inputs sit in a table of texts, while a fault in a separate clip file needs two real files in a
 * temporary directory. That pair also goes through an Animator, which must stay usable with no
 * state at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"

namespace eng {
namespace {

TEST(ControllerLoad, SampleControllerLoadsWithItsClipFile) {
    auto r = AnimatorController::Load("animation/samples/swordsman.controller.json");
    ASSERT_TRUE(r.controller) << r.error;
    const AnimatorController& c = *r.controller;
    EXPECT_EQ(c.states()[std::size_t(c.defaultState())].name, "Idle");
    const AnimatorState& idle = c.states()[std::size_t(c.FindState("Idle"))];
    // The clip is a signed index into clips(). Stopping here matters because the cast below would
    // turn a negative index into a huge one and read far outside the list.
    ASSERT_GE(idle.clip, 0);
    EXPECT_EQ(c.clips()[std::size_t(idle.clip)].tracks.size(), 2u);
    EXPECT_TRUE(idle.loop);
    EXPECT_EQ(c.anyStateTransitions().size(), 2u);
    EXPECT_EQ(c.parameters()[std::size_t(c.FindParameter("isRunning"))].type, AnimatorParameterType::Bool);
}

// Each broken controller names its source and the field at fault.
TEST(ControllerLoad, BrokenControllerNamesTheField) {
    // These two pieces are valid by themselves, so the fault in a case built from them lies in
    // what the case adds.
    const std::string states =
        R"("states": [{"name": "Idle", "length": 1}, {"name": "Run", "length": 0.5, "loop": true}])";
    const std::string params = R"("parameters": [{"name": "isRunning", "type": "bool"}])";
    struct Case {
        const char* what;
        std::string text;
        const char* mustSay;
    };
    // Field paths count from 0 and go down to the innermost field: where the key times go back,
    // 0.2 follows 0.5, so keys[1] is blamed and not keys[0].
    const Case cases[] = {
        {"not JSON", "{\"states\": [", "not valid JSON"},
        {"no states", "{}", "states: is missing"},
        {"top level not an object", "[1, 2]", "(top level): must be an object"},
        {"unknown parameter in a condition",
         "{" + params + "," + states +
             R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"param": "isRuning"}]}]})",
         "transitions[0].conditions[0].param: names no parameter (\"isRuning\")"},
        {"misspelt field",
         "{" + params + "," + states +
             R"(, "transitions": [{"from": "Idle", "to": "Run", "duraton": 0.1,
                                   "conditions": [{"param": "isRunning"}]}]})",
         "transitions[0].duraton: is not a known field"},
        {"transition to nowhere",
         "{" + params + "," + states + R"(, "transitions": [{"from": "Idle", "to": "Walk", "exitTime": 1}]})",
         "transitions[0].to: names no state (\"Walk\")"},
        {"transition that can never start",
         "{" + states + R"(, "transitions": [{"from": "Idle", "to": "Run"}]})",
         "transitions[0].conditions: are needed"},
        {"bool default of the wrong type",
         R"({"parameters": [{"name": "a", "type": "bool", "default": "yes"}], )" + states + "}",
         "parameters[0].default: must be true or false"},
        {"unknown parameter type", R"({"parameters": [{"name": "a", "type": "string"}], )" + states + "}",
         "parameters[0].type: must be bool, int, float or trigger"},
        {"greater on a bool",
         "{" + params + "," + states +
             R"(, "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"param": "isRunning", "op": "greater", "value": 1}]}]})",
         "transitions[0].conditions[0].op: a bool is tested with equals or notEqual"},
        {"key times going back", R"({"states": [{"name": "A", "clip": {"length": 1, "tracks": [
              {"path": "Arm", "property": "rotation", "keys": [{"t": 0.5, "value": 1}, {"t": 0.2, "value": 2}]}]}}]})",
         "states[0].clip.tracks[0].keys[1].t: must come after the previous key's time"},
        {"key beyond the clip", R"({"states": [{"name": "A", "clip": {"length": 1, "tracks": [
              {"property": "active", "keys": [{"t": 1.5, "value": true}]}]}}]})",
         "states[0].clip.tracks[0].keys[0].t: must lie within the clip"},
        {"position with one number", R"({"states": [{"name": "A", "clip": {"length": 1, "tracks": [
              {"property": "position", "keys": [{"t": 0, "value": 3}]}]}}]})",
         "states[0].clip.tracks[0].keys[0].value: must be [x, y]"},
        {"unknown property", R"({"states": [{"name": "A", "clip": {"length": 1, "tracks": [
              {"property": "colour", "keys": [{"t": 0, "value": 3}]}]}}]})",
         "states[0].clip.tracks[0].property: must be position"},
        {"zero length", R"({"states": [{"name": "A", "length": 0}]})", "states[0].length: must be above 0"},
        {"duplicate state", R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
         "states[1].name: repeats state \"A\""},
        {"missing clip file", R"({"states": [{"name": "A", "clip": "nowhere.clip.json"}]})",
         "states[0].clip: clip file \"nowhere.clip.json\" cannot be read"},
    };
    for (const Case& c : cases) {
        const auto r = AnimatorController::Parse(c.text, "broken.controller.json");
        EXPECT_FALSE(r.controller) << c.what;
        // With start 0, rfind can match only at the very beginning, so this tests the prefix; find
        // would accept the name anywhere in the message.
        EXPECT_EQ(r.error.rfind("broken.controller.json: ", 0), 0u) << c.what << ": " << r.error;
        EXPECT_NE(r.error.find(c.mustSay), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(ControllerLoad, BrokenClipFileIsNamedAndTheAnimatorStaysEmpty) {
    const auto dir = std::filesystem::temp_directory_path() / "cw_controller_load_test";
    std::filesystem::create_directories(dir);
    // The controller names its clip by bare file name, and the error expected below puts that file
    // in the same directory, so clip paths are resolved from the controller's own place. Both
    // temporary streams close at the end of their statements, which gets the text to disk before
    // Load reads it.
    std::ofstream(dir / "x.controller.json") << R"({"states": [{"name": "A", "clip": "bad.clip.json"}]})";
    std::ofstream(dir / "bad.clip.json")
        << R"({"length": 1, "tracks": [{"property": "scale", "keys": [{"t": 0}]}]})";
    const auto r = AnimatorController::Load((dir / "x.controller.json").string());
    EXPECT_FALSE(r.controller);
    EXPECT_NE(r.error.find((dir / "bad.clip.json").string() + ": tracks[0].keys[0].value: is missing"),
              std::string::npos)
        << r.error;

    // Through an animator: logged once, no crash, nothing reported.
    std::vector<std::string> lines;
    auto old = Log::SetSink([&lines](std::string_view l) { lines.emplace_back(l); });
    // The sink has to be in place before the scene is built, since SetController runs inside this
    // callback and its failure is the one line expected at the end.
    TestScene t([&dir](Scene& s) {
        auto& a = s.CreateObject("Pig").AddComponent<Animator>();
        EXPECT_FALSE(a.SetController((dir / "x.controller.json").string()));
    });
    auto& a = *t.Get("Pig").GetComponent<Animator>();
    // With no controller loaded, setting a parameter must stay quiet: a message here would make a
    // second line.
    a.SetBool("isDropping", true);
    t.RunFrames(3);
    EXPECT_FALSE(a.IsName("A"));
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(a.currentStateName(), "");
    // Put back before the ASSERT, which returns from the test at once on failure and would leave
    // the log writing to the destroyed lines.
    Log::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad.clip.json"), std::string::npos) << lines[0];
    std::filesystem::remove_all(dir);
}

TEST(ControllerLoad, MissingFileIsNamed) {
    const auto r = AnimatorController::Load("animation/samples/none.controller.json");
    EXPECT_FALSE(r.controller);
    EXPECT_NE(r.error.find("animation/samples/none.controller.json: cannot be read"), std::string::npos)
        << r.error;
}

}  // namespace
}  // namespace eng
