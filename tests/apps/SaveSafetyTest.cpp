#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/apps/CliRun.h"

// The save tools and the play verb run as a user runs them, against files they must not
// harm: whatever the tool is pointed at either ends up a readable save or stays as it was.
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class SaveSafety : public ::testing::Test {
protected:
    SaveSafety() {
        dir_ = fs::temp_directory_path() / ("cw-safety-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~SaveSafety() override { fs::remove_all(dir_); }
    std::string P(const char* name) const { return (dir_ / name).string(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir_)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    fs::path dir_;
};

TEST_F(SaveSafety, WriteReplacesOnlyASaveAndNeverMovesWhatItWasGiven) {
    fs::create_directory(P("folder"));
    std::ofstream(P("notes.txt")) << "my notes\n";
    ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        const char* says;
    };
    const Case refused[] = {
        {"folder", {}, "is a directory"},
        {"folder", {"--force"}, "is a directory"},
        {"pipe", {"--force"}, "not a regular file"},
        {"notes.txt", {}, "give --force"},
    };
    for (const Case& c : refused) {
        std::vector<std::string> args = {"save", "write", P(c.name), "{}"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const cli::Result r = cli::Run(args);
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_TRUE(Has(r.err, c.says)) << c.name << ": " << r.err;
    }
    EXPECT_TRUE(fs::is_directory(P("folder")));
    EXPECT_TRUE(fs::is_fifo(P("pipe")));
    EXPECT_EQ(cli::Slurp(P("notes.txt")), "my notes\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "notes.txt", "pipe"}));  // nothing moved aside

    // A readable save is replaced; a text file only when forced, and then it is a save.
    ASSERT_EQ(cli::Run({"save", "write", P("a.abc"), R"({"level": 3})"}).code, 0);
    ASSERT_EQ(cli::Run({"save", "write", P("a.abc"), R"({"level": 4})"}).code, 0);
    EXPECT_TRUE(Has(cli::Run({"save", "show", P("a.abc")}).out, "\"level\": 4,"));
    ASSERT_EQ(cli::Run({"save", "write", P("notes.txt"), "{}", "--force"}).code, 0);
    EXPECT_EQ(cli::Run({"save", "show", P("notes.txt")}).code, 0);
}

// A file that is there but cannot be opened is not damaged: every tool says so, exits 1 and
// leaves it alone. (A link that points at itself cannot be opened even by root.)
TEST_F(SaveSafety, AFileThatCannotBeOpenedIsAnErrorNotADamagedSave) {
    fs::create_symlink("gameinfos.abc", P("gameinfos.abc"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"save", "show", P("gameinfos.abc")},
          std::vector<std::string>{"stats", P("gameinfos.abc")},
          std::vector<std::string>{"save", "write", P("gameinfos.abc"), "{}", "--force"}}) {
        const cli::Result r = cli::Run(args);
        EXPECT_EQ(r.code, 1) << args[0] << " " << args[1];
        EXPECT_TRUE(Has(r.err, "cannot open")) << r.err;
    }
    // The game's own save in an unreadable state: the level is played, nothing is written.
    const cli::Result play = cli::Run({"play", "--level", "1", "--bot", "--data-dir", dir_.string()});
    EXPECT_EQ(play.code, 1) << play.err;
    EXPECT_TRUE(Has(play.out, "\"saved\": false")) << play.out;
    EXPECT_TRUE(fs::is_symlink(P("gameinfos.abc")));
    EXPECT_EQ(Names(), std::vector<std::string>{"gameinfos.abc"});
}

TEST_F(SaveSafety, WriteRefusesWhatTheGameCouldNotProduceNamingTheField) {
    struct Case {
        std::string json;
        const char* says;
    };
    const Case cases[] = {
        {R"({"mapLevel": 1000})", "\"mapLevel\": 1000 is outside 1..75"},
        {R"({"mapLevel": -5})", "\"mapLevel\""},
        {R"({"totalCoins": -1})", "\"totalCoins\""},
        {R"({"speedLevel": 2147483647})", "\"speedLevel\""},
        {R"({"level": 51})", "\"level\""},
        {R"({"sfxVolume": 1.5})", "\"sfxVolume\""},
        {R"({"exp": -3})", "\"exp\""},
        {R"({"comboAttack": 7})", "\"comboAttack\""},
        {R"({"sword": "N.A"})", "\"sword\""},
        {R"({"pet": "DRAGON"})", "\"pet\""},
        {R"({"helmet": "helmet1"})", "\"helmet\""},
        {R"({"level": 3, "level": 4})", "\"level\" is given twice"},
        {R"({"pet": ")" + std::string(2 << 20, 'x') + R"("})", "\"pet\" is too long"},
    };
    for (const Case& c : cases) {
        const cli::Result r = cli::Run({"save", "write", P("gameinfos.abc")}, "", c.json);
        EXPECT_EQ(r.code, 1) << c.says;
        EXPECT_TRUE(Has(r.err, c.says)) << c.says << " -> " << r.err;
        EXPECT_FALSE(fs::exists(P("gameinfos.abc"))) << c.says;
    }
}

TEST_F(SaveSafety, StatsOnADamagedFileNeverPromisesToMoveIt) {
    std::ofstream(P("bad.abc")) << "garbage";
    const cli::Result r = cli::Run({"stats", P("bad.abc")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(Has(r.err, "not a usable save")) << r.err;
    EXPECT_FALSE(Has(r.err, "kept aside")) << r.err;
    EXPECT_EQ(cli::Slurp(P("bad.abc")), "garbage");
}

// A level whose save fails is not a success: exit 1 and "saved": false, the old save whole.
TEST_F(SaveSafety, PlayReportsASaveThatFailed) {
    ASSERT_EQ(cli::Run({"save", "write", P("gameinfos.abc"), R"({"totalCoins": 123})"}).code, 0);
    const std::string before = cli::Slurp(P("gameinfos.abc"));
    fs::create_directory(P("gameinfos.abc.tmp"));  // the temporary file cannot be made
    const cli::Result r = cli::Run({"--data-dir", dir_.string(), "play", "--level", "1", "--bot"});
    EXPECT_EQ(r.code, 1) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["result"], "won");
    EXPECT_EQ(j["saved"], false);
    EXPECT_TRUE(Has(r.err, "could not be saved")) << r.err;
    EXPECT_EQ(cli::Slurp(P("gameinfos.abc")), before);

    fs::remove(P("gameinfos.abc.tmp"));
    const cli::Result again = cli::Run({"play", "--level", "1", "--bot", "--data-dir", dir_.string()});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(Json::parse(again.out)["saved"], true);
}

}  // namespace
