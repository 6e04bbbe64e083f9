/*
 * Tests the save and stats commands inside the test process, with string streams in place of the
 * standard ones. Save and Stats run a command and return its exit code and both outputs as an
 * Outcome; the fixture gives each test a directory of its own for the files. The tests tie the
 * commands together: what write stores is compared byte for byte, read back through show, or fed
 * to stats. Exit code 1 stands for bad input or a bad file, 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/castlewatch/SaveCommand.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfosFields.h"
#include "game/profile/GameInfosStream.h"

namespace {

using Json = nlohmann::ordered_json;

struct Outcome {
    int code;
    std::string out, err;
};

// `input` is what the command finds on standard input; it matters when write gets no JSON
// argument.
Outcome Save(const Args& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = RunSaveCommand(args, {in, out, err});
    return {code, out.str(), err.str()};
}

Outcome Stats(const std::string& file) {
    std::istringstream in;
    std::ostringstream out, err;
    const int code = RunStatsCommand({file}, {in, out, err});
    return {code, out.str(), err.str()};
}

// Json is the ordered kind, so the keys come back in the order they were printed. Plain
// nlohmann::json would sort them, and the order checks would mean nothing.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
}

// Taken from the field table itself, so a field added there is expected in the output without a
// change here.
std::vector<std::string> RecordOrder() {
    std::vector<std::string> keys;
    for (const GameInfosField& f : kGameInfosFields) keys.emplace_back(f.name);
    return keys;
}

class SaveCommandTest : public ::testing::Test {
protected:
    SaveCommandTest() {
        // Process id plus test name keeps tests apart when they run in parallel, in one build tree
        // or several.
        dir_ = std::filesystem::temp_directory_path() /
               ("cw-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    ~SaveCommandTest() override { std::filesystem::remove_all(dir_); }
    std::string File(const char* name = "gameinfos.abc") const { return (dir_ / name).string(); }
    // Binary mode keeps the bytes as they are. A missing file reads as empty, so check the exit
    // code of the write first.
    std::string Bytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::path dir_;
};

TEST_F(SaveCommandTest, AnEmptyObjectWritesTheNewPlayersSave) {
    const Outcome w = Save({"write", File(), "{}"});
    ASSERT_EQ(w.code, 0) << w.err;
    // The expected bytes come from the game's own defaults and writer, so this proves that fields
    // left out of the JSON take the new player's values, not that the format itself is right.
    const auto expected = GameInfosStream::Write(Constants().GetDefaultGameInfos());
    EXPECT_EQ(Bytes(File()), std::string(expected.begin(), expected.end()));

    const Outcome s = Save({"show", File()});
    ASSERT_EQ(s.code, 0) << s.err;
    const Json j = Json::parse(s.out);
    EXPECT_EQ(Keys(j), RecordOrder());
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["levelStars"].size(), 75u);
    EXPECT_EQ(j["pet"], "N.A");
    // Checked on the raw text, because parsing would hide how a number is written. The comma
    // closes the number: "0.50" or "0.0" would not match.
    EXPECT_NE(s.out.find("\"sfxVolume\": 0.5,"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("\"exp\": 0,"), std::string::npos) << s.out;
}

TEST_F(SaveCommandTest, WhatShowPrintsWritesBackToTheSameBytes) {
    const std::string input = R"({"level": 37, "exp": 0.1, "sfxVolume": 0.3, "sword": "SWORD8",
        "isPetUnlockeds": [false, false, false, false, false, true], "pet": "GORIG"})";
    ASSERT_EQ(Save({"write", File("a")}, input).code, 0);  // JSON from standard input
    const Outcome shown = Save({"show", File("a")});
    // A float 0.1 widened to double would print as 0.10000000149011612 and miss this match.
    EXPECT_NE(shown.out.find("\"exp\": 0.1,"), std::string::npos) << shown.out;
    ASSERT_EQ(Save({"write", File("b"), shown.out}).code, 0);
    EXPECT_EQ(Bytes(File("a")), Bytes(File("b")));
}

TEST_F(SaveCommandTest, BadInputIsRefusedNamingTheField) {
    struct Case {
        const char* json;
        const char* mention;
    };
    // Some values sit just past a limit: 4294967296 is 2^32, one more than 32 unsigned bits hold,
    // and 1e39 is above the largest float, about 3.4e38. Items count from 0, so the 1 in third
    // place of isBootUnlockeds is "item 2".
    const Case cases[] = {
        {R"({"levle": 3})", "unknown field \"levle\""},
        {R"({"level": "3"})", "\"level\""},
        {R"({"level": 2.5})", "\"level\""},
        {R"({"totalCoins": 4294967296})", "\"totalCoins\""},
        {R"({"sfxVolume": true})", "\"sfxVolume\""},
        {R"({"musicVolume": 1e39})", "\"musicVolume\""},
        {R"({"sword": null})", "\"sword\""},
        {R"({"levelStars": [0, 1]})", "\"levelStars\": expected an array of 75"},
        {R"({"isBootUnlockeds": [true, false, 1, false, false]})", "\"isBootUnlockeds\": item 2"},
        {R"([1, 2])", "JSON object"},
        {R"({"level": )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        const Outcome r = Save({"write", File(), c.json});
        EXPECT_EQ(r.code, 1) << c.json;
        EXPECT_NE(r.err.find(c.mention), std::string::npos) << c.json << " -> " << r.err;
        // The input has to be checked in full before the file is opened. The cases share one path,
        // so a file left by one would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists(File())) << c.json;
    }
}

TEST_F(SaveCommandTest, ShowRefusesWhatIsNotASave) {
    EXPECT_EQ(Save({"show", File()}).code, 1);  // missing
    std::ofstream(File(), std::ios::binary) << "garbage";
    const Outcome r = Save({"show", File()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(File()), std::string::npos) << r.err;
    // Nothing may reach standard output before the file has proved readable, or a script would
    // take half an answer for a save.
    EXPECT_TRUE(r.out.empty());
}

// What is wrong with the file is one line naming it: the plain fact first, then the reader's
// detail; a missing file is an error for both tools, and neither makes it.
TEST_F(SaveCommandTest, AFileThatIsNoSaveIsOneLineNamingItAndExitsOne) {
    std::ofstream(File("garbage"), std::ios::binary) << "garbage";
    struct Case {
        bool stats;
        const char* file;
        std::string says;
    } const cases[] = {
        {false, "missing", "castlewatch save show: " + File("missing") + ": no such file\n"},
        {true, "missing", "castlewatch stats: " + File("missing") + ": no such file\n"},
        {false, "garbage",
         "castlewatch save show: " + File("garbage") +
             " is not a Castlewatch save (not a serialized stream (no header) at byte 1)\n"},
    };
    // Garbage given to stats is not among the cases, because stats answers it with a warning and
    // exit code 0; StatsFollowTheSavedProfile covers that.
    for (const Case& c : cases) {
        const Outcome r = c.stats ? Stats(File(c.file)) : Save({"show", File(c.file)});
        EXPECT_EQ(r.code, 1) << c.says;
        EXPECT_EQ(r.err, c.says);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(File("missing")));
}

TEST_F(SaveCommandTest, WrongCommandLinesPrintUsage) {
    // In turn: no verb, a verb without its file, an unknown verb, and one word too many.
    for (const Args& a : {Args{}, Args{"show"}, Args{"peek", "x"}, Args{"write", "x", "{}", "extra"}}) {
        const Outcome r = Save(a);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
    // The Stats helper passes a file each time, so the call without arguments is made directly.
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunStatsCommand(Args{}, {in, out, err}), 2);
}

TEST_F(SaveCommandTest, StatsOfANewPlayersSaveAreItsFieldsThenEveryStatistic) {
    ASSERT_EQ(Save({"write", File(), "{}"}).code, 0);
    const std::string written = Bytes(File());
    const Outcome r = Stats(File());
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    const Json j = Json::parse(r.out);
    // One list for the whole output: the saved fields in record order, then the statistics.
    // Comparing it entire catches a missing, an extra or a moved key, so a new statistic has to be
    // added here at its printed place.
    std::vector<std::string> keys = RecordOrder();
    for (const char* d : {"damage",
                          "health",
                          "healthRecoverSpeed",
                          "healthRecoverAmount",
                          "energy",
                          "energyRecoverSpeed",
                          "energyRecoverAmount",
                          "defenseBonus",
                          "speed",
                          "currentLevelExp",
                          "expBonus",
                          "skill1Damage",
                          "skill1Energy",
                          "skill1CoolDownTime",
                          "skill2Damage",
                          "skill2Energy",
                          "skill2PoisonDuration",
                          "skill2CoolDownTime",
                          "skill3Damage",
                          "skill3Energy",
                          "skill3SlowDownPercentage",
                          "skill3SlowDownDuration",
                          "skill3CoolDownTime",
                          "speedBoostBonus",
                          "speedBoostEnergy",
                          "speedBoostDuration",
                          "speedBoostCoolDownTime",
                          "defenseBoostBonus",
                          "defenseBoostEnergy",
                          "defenseBoostDuration",
                          "defenseBoostCoolDownTime",
                          "finalDamage",
                          "finalEnergy",
                          "finalDuration",
                          "finalCoolDownTime",
                          "flyGravity"})
        keys.emplace_back(d);
    EXPECT_EQ(Keys(j), keys);
    // Shortest text that reads back as the same float: 1.85, not 1.850000023841858.
    EXPECT_NE(r.out.find("\"healthRecoverSpeed\": 1.85,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"speed\": 2.7,"), std::string::npos);
    EXPECT_NE(r.out.find("\"damage\": 6,"), std::string::npos);
    // A line break instead of a comma follows, as this is the last member of the object.
    EXPECT_NE(r.out.find("\"flyGravity\": 0.4\n"), std::string::npos);
    EXPECT_EQ(Bytes(File()), written);  // the tool never writes
}

TEST_F(SaveCommandTest, StatsFollowTheSavedProfile) {
    ASSERT_EQ(Save({"write", File(), R"({"level": 50, "sword": "SWORD8", "damageLevel": 10, "pet": "GORIG",
        "isPetUnlockeds": [false, false, false, false, false, true]})"})
                  .code,
              0);
    const Outcome r = Stats(File());
    EXPECT_TRUE(r.err.empty()) << r.err;
    const Json j = Json::parse(r.out);
    // A new player's damage is 6, so 592 can only come from the saved fields.
    EXPECT_EQ(j["damage"], 592);
    EXPECT_EQ(j["level"], 50);

    // Unlike show, stats carries on with a file it cannot read: it warns on the error stream,
    // exits 0 and prints the new player's numbers, hence the damage of 6. A missing file is still
    // an error with exit code 1.
    std::ofstream(File("bad"), std::ios::binary) << "garbage";
    const Outcome bad = Stats(File("bad"));
    EXPECT_EQ(bad.code, 0);
    EXPECT_EQ(Json::parse(bad.out)["damage"], 6);
    EXPECT_NE(bad.err.find("not a usable save"), std::string::npos);
}

}  // namespace
