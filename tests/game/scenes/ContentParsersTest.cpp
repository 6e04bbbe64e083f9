// Every parser of the game's content files answers any JSON error with a message, never by
// ending the game: a number past a double's range once stopped the rig reader with an abort,
// where a syntax error was reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/platform/ads/AdsConfig.h"
#include "game/level/LevelData.h"
#include "game/scenes/RigBuilder.h"

namespace {

TEST(ContentParsers, AnyJsonErrorIsAMessage) {
    struct Parser {
        const char* name;
        std::function<std::string(const std::string&)> error;  // empty when it took the text
    };
    const Parser parsers[] = {
        {"rig", [](const std::string& t) { return RigBuilder::Parse(t, "r.json").error; }},
        {"level", [](const std::string& t) { return LevelData::Parse(t, "l.json").error; }},
        {"animator", [](const std::string& t) { return eng::AnimatorController::Parse(t, "a.json").error; }},
        {"sound",
         [](const std::string& t) {
             std::string e;
             eng::SoundRecipe::Parse(t, e);
             return e;
         }},
        {"ads",
         [](const std::string& t) {
             eng::ads::AdsConfig c;
             std::string e;
             eng::ads::AdsConfig::Parse(t, c, e);
             return e;
         }},
    };
    const char* const texts[] = {
        "{\n \"name\":[ \"castle\",33e333}\n",  // found by the rig fuzz target
        R"({"a": -1e400})",
        "{\"a\": \"\xff\xfe\"}",
        R"({"a": [1, 2)",
    };
    for (const Parser& p : parsers)
        for (const char* t : texts) EXPECT_NE(p.error(t), "") << p.name << " took " << t;
}

}  // namespace
