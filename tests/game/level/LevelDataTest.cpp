// Level files: every shipped level loads, and damaged files give a message naming the file
// and the field, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/level/LevelData.h"

namespace fs = std::filesystem;
using Kind = LevelData::EnemyKind;

namespace {

// A scratch content folder with a levels/ inside, removed afterwards.
class ScratchContent {
public:
    // Must be built inside a running test: current_test_info() is null outside one. The test's
    // name in the path keeps two tests of one run out of each other's folder.
    ScratchContent() {
        dir_ = fs::temp_directory_path() /
               ("cw-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Makes the missing parent as well, and does not mind a folder that already exists.
        fs::create_directories(dir_ / "levels");
    }
    // The error_code overload reports a failed removal through ec instead of throwing; an
    // exception leaving a destructor would end the whole test program.
    ~ScratchContent() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string dir() const { return dir_.string(); }
    // Returns the full path, which the damaged-file test expects to find again at the start of the
    // error message.
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path p = dir_ / "levels" / name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned. Binary mode keeps every byte as given, including the zero byte and
        // line ends.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

private:
    fs::path dir_;
};

// A level that passes every check, with overrides on some enemies and none on the first. Its
// number matters too: the mix-up test stores this text under level 4 and expects the loader to
// notice the 3.
const char* kSmallLevel = R"({
  "level": 3,
  "levelDifficulty": 1.25,
  "supplyWages": [1],
  "wages": [
    {"wageName": "Wage 1", "enemies": [
      {"kind": "melee", "posX": -14},
      {"kind": "parachute", "posX": 5.5, "posY": 8},
      {"kind": "siegeTower", "posX": 18, "health": 160}
    ]},
    {"wageName": "Wage 2", "enemies": [
      {"kind": "rider", "posX": 16, "speed": 3.2, "exp": 25, "coins": [3, 3, 1], "difficult": 3}
    ]}
  ]
})";

}  // namespace

TEST(LevelData, ReadsEveryValueAndLeavesAbsentOnesToTheKind) {
    auto r = LevelData::Parse(kSmallLevel, "small.json");
    // ASSERT rather than EXPECT, because the next line dereferences the level and a refused file
    // has none.
    ASSERT_TRUE(r.level) << r.error;
    const LevelData& l = *r.level;
    EXPECT_EQ(l.level, 3);
    EXPECT_FLOAT_EQ(l.levelDifficulty, 1.25f);
    EXPECT_EQ(l.supplyWages, std::vector<int>{1});
    ASSERT_EQ(l.wages.size(), 2u);
    EXPECT_EQ(l.wages[0].wageName, "Wage 1");
    const auto& melee = l.wages[0].enemies[0];
    EXPECT_EQ(melee.kind, Kind::melee);
    EXPECT_FLOAT_EQ(melee.posX, -14);
    // Asks whether the values are present, not what they are: an absent override stays empty
    // instead of turning into a zero that would look like a real setting.
    EXPECT_FALSE(melee.posY || melee.health || melee.speed || melee.exp || melee.coins || melee.difficult);
    EXPECT_EQ(l.wages[0].enemies[1].kind, Kind::parachute);
    EXPECT_FLOAT_EQ(*l.wages[0].enemies[1].posY, 8);
    EXPECT_FLOAT_EQ(*l.wages[0].enemies[2].health, 160);
    const auto& rider = l.wages[1].enemies[0];
    EXPECT_EQ(rider.kind, Kind::rider);
    EXPECT_FLOAT_EQ(*rider.speed, 3.2f);
    EXPECT_FLOAT_EQ(*rider.exp, 25);
    EXPECT_EQ(*rider.coins, (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(*rider.difficult, 3);
    // The tower brings two troopers, and the wave waits for both.
    EXPECT_EQ(LevelData::CountedEnemies(l.wages[0]), 4);
    // One entry counts once here, while the three entries of the first wave make 4, since its
    // tower counts as two.
    EXPECT_EQ(LevelData::CountedEnemies(l.wages[1]), 1);
}

// Walks the name table by index and casts each index to a kind, so the kinds must be numbered from
// 0 without gaps. Two kinds sharing a name would fail here, as one name can parse to only one
// kind.
TEST(LevelData, KindNamesRoundTrip) {
    for (std::size_t i = 0; i < LevelData::kEnemyKindNames.size(); ++i) {
        const auto kind = static_cast<Kind>(i);
        EXPECT_EQ(LevelData::ParseKind(LevelData::KindName(kind)), kind);
    }
    // Names match exactly, capitals included, and an unknown or empty name gives no kind rather
    // than a default one.
    EXPECT_FALSE(LevelData::ParseKind("Melee"));
    EXPECT_FALSE(LevelData::ParseKind(""));
}

// Each row carries one fault, and its message must read path, field, problem. Fields are written
// as paths counted from 0, so wages[1].enemies[0].kind is the first enemy of the second wave.
TEST(LevelData, DamagedFilesNameTheFileAndTheField) {
    struct Case {
        const char* what;
        std::string text;
        std::string field;
        std::string problem;
    };
    // A valid wave, so that a row using it fails for its own fault and not for a missing or empty
    // wave.
    const std::string wave = R"({"wageName": "W", "enemies": [{"kind": "melee", "posX": 3}]})";
    // Opens the object with three valid fields and closes it after the given ones. Rows that
    // damage one of those three spell out the whole object instead, since adding the field again
    // would make it appear twice.
    auto level = [&](const std::string& fields) {
        return R"({"level": 3, "levelDifficulty": 1.5, "supplyWages": [], )" + fields + "}";
    };
    // The garbage row gives its length, 10, because the text starts with a zero byte that would
    // otherwise end it at once. Supply waves count from 1, unlike the indexes in field paths, and
    // the list may be no longer than the wave list. That is why the "supply twice" row has two
    // waves: with one, [1, 1] would be refused for its length before the repeat mattered.
    const std::vector<Case> cases = {
        {"cut short", R"({"level": 3, "wages": [)", "(file)", "not valid JSON"},
        {"not JSON at all", std::string("\x00\xff garbage", 10), "(file)", "not valid JSON"},
        {"number too big", level(R"("x": 1e999, "wages": [])"), "(file)", "not valid JSON"},
        {"not an object", "[1, 2]", "(top level)", "expected an object, found an array"},
        {"missing difficulty", R"({"level": 3, "supplyWages": [], "wages": [)" + wave + "]}",
         "levelDifficulty", "missing"},
        {"missing wages", level(R"("note": "")"), "wages", "missing"},
        {"missing kind", level(R"("wages": [{"wageName": "W", "enemies": [{"posX": 3}]}])"),
         "wages[0].enemies[0].kind", "missing"},
        {"missing posX",
         level(R"("wages": [)" + wave + R"(, {"wageName": "W", "enemies": [{"kind": "rider"}]}])"),
         "wages[1].enemies[0].posX", "missing"},
        {"level as text",
         R"({"level": "3", "levelDifficulty": 1, "supplyWages": [], "wages": [)" + wave + "]}", "level",
         "expected a whole number, found a string"},
        {"fractional level",
         R"({"level": 2.5, "levelDifficulty": 1, "supplyWages": [], "wages": [)" + wave + "]}", "level",
         "expected a whole number, found a fractional number"},
        {"level out of range",
         R"({"level": 76, "levelDifficulty": 1, "supplyWages": [], "wages": [)" + wave + "]}", "level",
         "76 is outside 1 to 75"},
        {"posX as text",
         level(R"("wages": [{"wageName": "W", "enemies": [{"kind": "melee", "posX": "far"}]}])"),
         "wages[0].enemies[0].posX", "expected a number, found a string"},
        {"enemies as object", level(R"("wages": [{"wageName": "W", "enemies": {}}])"), "wages[0].enemies",
         "expected an array, found an object"},
        {"unknown kind",
         level(R"("wages": [)" + wave +
               R"(, {"wageName": "W", "enemies": [{"kind": "dragon", "posX": 1}]}])"),
         "wages[1].enemies[0].kind", "unknown enemy kind \"dragon\""},
        {"misspelt override",
         level(R"("wages": [{"wageName": "W", "enemies": [{"kind": "melee", "posX": 1, "helth": 9}]}])"),
         "wages[0].enemies[0].helth", "unknown field"},
        {"empty wave", level(R"("wages": [{"wageName": "W", "enemies": []}])"), "wages[0].enemies",
         "is empty"},
        {"no waves", level(R"("wages": [])"), "wages", "is empty"},
        {"zero health",
         level(R"("wages": [{"wageName": "W", "enemies": [{"kind": "melee", "posX": 1, "health": 0}]}])"),
         "wages[0].enemies[0].health", "outside"},
        {"four coin kinds",
         level(
             R"("wages": [{"wageName": "W", "enemies": [{"kind": "melee", "posX": 1, "coins": [1,1,1,1]}]}])"),
         "wages[0].enemies[0].coins", "more than 3"},
        {"negative coins",
         level(R"("wages": [{"wageName": "W", "enemies": [{"kind": "melee", "posX": 1, "coins": [1,-2]}]}])"),
         "wages[0].enemies[0].coins[1]", "-2 is outside 0 to 100"},
        {"supply after a wave that never comes",
         R"({"level": 3, "levelDifficulty": 1, "supplyWages": [1, 2], "wages": [)" + wave + "]}",
         "supplyWages", "more than 1 entries"},
        {"supply wave 0",
         R"({"level": 3, "levelDifficulty": 1, "supplyWages": [0], "wages": [)" + wave + "]}",
         "supplyWages[0]", "0 is outside 1 to 1"},
        {"supply twice",
         R"({"level": 3, "levelDifficulty": 1, "supplyWages": [1, 1], "wages": [)" + wave + "," + wave + "]}",
         "supplyWages[1]", "listed twice"},
    };
    ScratchContent scratch;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string path = scratch.Write("case-" + std::to_string(i) + ".json", c.text);
        auto r = LevelData::LoadFile(path);
        // A file that loads by mistake ends the test here, so the rows after it do not run; the
        // trace names the row.
        ASSERT_FALSE(r.level);
        // Searching backwards from position 0 can match only at the very start, so this means
        // "begins with".
        EXPECT_EQ(r.error.rfind(path + ": " + c.field + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.problem), std::string::npos) << r.error;
    }
}

TEST(LevelData, FilesThatCannotBeReadOrDoNotFit) {
    ScratchContent scratch;
    // Nothing has been written to the scratch folder yet, so level 9 has no file there.
    auto missing = LevelData::LoadLevel(9, scratch.dir());
    EXPECT_FALSE(missing.level);
    EXPECT_EQ(missing.error, LevelData::PathForLevel(9, scratch.dir()) + ": (file): cannot be opened");

    // A level file holding another level is a mix-up in the content.
    auto r = LevelData::Parse(kSmallLevel, "x");
    // Shows that the text is good by itself, so the refusal below can only come from the number in
    // the file name disagreeing with the one inside.
    ASSERT_TRUE(r.level);
    scratch.Write("level-04.json", kSmallLevel);
    auto wrong = LevelData::LoadLevel(4, scratch.dir());
    EXPECT_FALSE(wrong.level);
    EXPECT_NE(wrong.error.find("level-04.json: level: says 3"), std::string::npos) << wrong.error;

    // The numbers just outside 1 to 75 on either side.
    EXPECT_FALSE(LevelData::LoadLevel(0, scratch.dir()).level);
    EXPECT_FALSE(LevelData::LoadLevel(76, scratch.dir()).level);

    // Blanks alone would be refused as bad JSON anyway, so the check on the message is what proves
    // the size limit was the reason.
    const std::string huge = scratch.Write("huge.json", std::string(LevelData::kMaxFileBytes + 10, ' '));
    auto big = LevelData::LoadFile(huge);
    EXPECT_FALSE(big.level);
    EXPECT_NE(big.error.find("larger than"), std::string::npos) << big.error;

    // The brackets balance, so depth is the difficulty: a parser that calls itself for each level
    // of nesting could run out of stack.
    const std::string deep = scratch.Write("deep.json", std::string(200000, '[') + std::string(200000, ']'));
    EXPECT_FALSE(LevelData::LoadFile(deep).level);
}

TEST(LevelData, CutOrDamagedShippedFileNeverCrashes) {
    auto original = LevelData::LoadLevel(75);
    ASSERT_TRUE(original.level) << original.error;
    std::ifstream in(LevelData::PathForLevel(75), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the loops below, which would pass without testing anything on an empty text. Above
    // 1000 bytes, steps of 53 give at least 19 positions, or 95 damaged copies.
    ASSERT_GT(text.size(), 1000u);
    // Only the closing newline may go: a cut that leaves the whole object still loads.
    const std::size_t whole = text.find_last_not_of(" \n") + 1;
    int rejected = 0, cuts = 0;
    // Starts with an empty text and stops short of whole, so even the longest cut loses at least
    // the closing brace.
    for (std::size_t cut = 0; cut < whole; cut += 37) {
        auto r = LevelData::Parse(std::string_view(text).substr(0, cut), "cut");
        ++cuts;
        rejected += !r.level;
        if (!r.level) {
            EXPECT_EQ(r.error.rfind("cut: ", 0), 0u);
        }
    }
    EXPECT_EQ(rejected, cuts) << "every cut-short file is refused";
    for (std::size_t at = 0; at < text.size(); at += 53) {
        // Quotes, braces, signs, letters and digits can break the structure or merely alter a
        // value. A copy may therefore still load, for instance when the junk lands inside a name;
        // what is required is a level or a message.
        for (char junk : {'"', '}', '-', 'x', '9'}) {
            std::string damaged = text;
            damaged[at] = junk;
            auto r = LevelData::Parse(damaged, "damaged");
            EXPECT_TRUE(r.level || !r.error.empty());
        }
    }
}

// ---- The shipped levels ----------------------------------------------------------------------

TEST(ShippedLevels, EveryLevelLoadsAndGetsHarderStageByStage) {
    // Level n sits at index n - 1, so the level before it is at n - 2. All are loaded first
    // because the checks below compare neighbours and whole stages.
    std::vector<LevelData> levels;
    for (int n = 1; n <= LevelData::kMaxLevel; ++n) {
        auto r = LevelData::LoadLevel(n);
        ASSERT_TRUE(r.level) << r.error;
        levels.push_back(std::move(*r.level));
    }
    std::set<Kind> seen;
    for (int n = 1; n <= LevelData::kMaxLevel; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const LevelData& l = levels[n - 1];
        if (n > 1) {
            EXPECT_GT(l.levelDifficulty, levels[n - 2].levelDifficulty);
        }
        for (const auto& w : l.wages)
            for (const auto& e : w.enemies) seen.insert(e.kind);
        // A stage ends in a level harder than the one before it: more waves, and more enemies.
        if (n % 15 == 0) {
            // At n = 15 this compares index 14 with index 13, the last level of the first stage
            // with the one before it.
            EXPECT_GT(l.wages.size(), levels[n - 2].wages.size());
            // Sums counted enemies rather than list entries, so a siege tower weighs as much as
            // the troopers it brings.
            auto total = [](const LevelData& x) {
                int c = 0;
                for (const auto& w : x.wages) c += LevelData::CountedEnemies(w);
                return c;
            };
            EXPECT_GT(total(l), total(levels[n - 2]));
        }
    }
    EXPECT_EQ(seen.size(), LevelData::kEnemyKindNames.size()) << "every kind of enemy turns up somewhere";
    // The first level is a gentle start: melee only, from both sides.
    for (const auto& w : levels[0].wages)
        for (const auto& e : w.enemies) EXPECT_EQ(e.kind, Kind::melee);
    // Waves grow: each stage's levels have more waves on average than the stage before.
    double previous = 0;
    // Five stages of 15 levels cover indexes 0 to 74; the last stage starts at 4 * 15 = 60.
    for (int stage = 0; stage < 5; ++stage) {
        double waves = 0;
        for (int i = 0; i < 15; ++i) waves += static_cast<double>(levels[stage * 15 + i].wages.size());
        EXPECT_GT(waves / 15, previous) << "stage " << stage + 1;
        previous = waves / 15;
    }
}
