#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/profile/Constants.h"
#include "game/replay/ReplayFile.h"
#include "tests/apps/CliRun.h"
#include "tests/support/TempDir.h"

// The save tools and the play verb run as a user runs them, against files they must not
// harm: whatever the tool is pointed at either ends up a readable save or stays as it was.
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class SaveSafety : public ::testing::Test {
protected:
    std::string P(const std::string& name) const { return scratch_.File(name); }
    std::vector<std::string> Names() const { return scratch_.Names(); }
    test_support::TempDir scratch_{"cw-safety"};
    const fs::path dir_{scratch_.path()};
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
        {R"({"exp": 1e400})", "number overflow parsing '1e400'"},
        {R"({"level": {"level": 1}})", "field \"level\": an object is no saved value"},
        {R"({"levelStars": [[1]]})", "field \"levelStars\": an array inside an array"},
        {R"([{"level": 1}])", "expected a JSON object of saved fields"},
        {R"({"level": 1, "nope": 2})", "unknown field \"nope\""},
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

// Makes a directory nobody can add a file to, root included (read-only for a user, immutable
// for root), or says it cannot on this file system.
bool Lock(const fs::path& dir, bool locked) {
    if (::geteuid() != 0) return ::chmod(dir.c_str(), locked ? 0555 : 0755) == 0;
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// A level whose save fails is not a success: exit 1 and "saved": false, the old save whole.
// The save is reached through a link into a directory where no new file can be made.
TEST_F(SaveSafety, PlayReportsASaveThatFailed) {
    fs::create_directory(P("locked"));
    ASSERT_EQ(cli::Run({"save", "write", P("locked/gameinfos.abc"), R"({"totalCoins": 123})"}).code, 0);
    fs::create_symlink("locked/gameinfos.abc", P("gameinfos.abc"));
    const std::string before = cli::Slurp(P("locked/gameinfos.abc"));
    if (!Lock(P("locked"), true)) GTEST_SKIP() << "this file system cannot lock a directory";
    const cli::Result r = cli::Run({"--data-dir", dir_.string(), "play", "--level", "1", "--bot"});
    Lock(P("locked"), false);
    EXPECT_EQ(r.code, 1) << r.err;
    const Json j = Json::parse(r.out);
    EXPECT_EQ(j["result"], "won");
    EXPECT_EQ(j["saved"], false);
    EXPECT_TRUE(Has(r.err, "could not be saved")) << r.err;
    EXPECT_EQ(cli::Slurp(P("locked/gameinfos.abc")), before);

    const cli::Result again = cli::Run({"play", "--level", "1", "--bot", "--data-dir", dir_.string()});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(Json::parse(again.out)["saved"], true);
    EXPECT_TRUE(fs::is_symlink(P("gameinfos.abc")));
}

// The campaign's save rule covers a save that fails: it stops there, exit 1, with one line
// naming the rule, instead of "winning" the first level again and again.
TEST_F(SaveSafety, TheCampaignStopsAtASaveThatFailed) {
    fs::create_directory(P("locked"));
    ASSERT_EQ(cli::Run({"save", "write", P("locked/gameinfos.abc"), "{}"}).code, 0);
    fs::create_symlink("locked/gameinfos.abc", P("gameinfos.abc"));
    if (!Lock(P("locked"), true)) GTEST_SKIP() << "this file system cannot lock a directory";
    const cli::Result r =
        cli::Run({"campaign", "--seed", "1", "--data-dir", dir_.string(), "--until-level", "3"});
    Lock(P("locked"), false);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_TRUE(Has(r.err, "invariant save broken: a save failed")) << r.err;
    EXPECT_TRUE(Has(r.out, "\"levelsWon\": 0,")) << r.out;
    EXPECT_TRUE(Has(r.out, "\"stop\": \"fault\"")) << r.out;
}

// A data directory named on the command line is made (its parents too, private) by every verb
// that writes into it; one that cannot be is a one-line error before anything is played.
TEST_F(SaveSafety, EveryVerbMakesTheDataDirectoryItIsGiven) {
    struct Case {
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {{"play", "--level", "1", "--bot", "--data-dir", P("play/a/b")}},
        {{"campaign", "--seed", "1", "--until-level", "1", "--max-level-seconds", "2", "--max-attempts", "1",
          "--data-dir", P("campaign/a/b")}},
    };
    for (const Case& c : cases) {
        const std::string dir = c.args.back();
        const cli::Result r = cli::Run(c.args);
        EXPECT_TRUE(fs::is_regular_file(dir + "/gameinfos.abc")) << c.args[0] << ": " << r.err;
        for (fs::path d = dir; d != dir_; d = d.parent_path())
            EXPECT_EQ(fs::status(d).permissions() & fs::perms::all, fs::perms::owner_all) << d;
    }
    std::ofstream(P("file")) << "in the way";
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.back() = P("file") + "/data";
        const cli::Result r = cli::Run(args);
        EXPECT_EQ(r.code, 1) << args[0];
        EXPECT_TRUE(Has(r.err, "cannot create the data directory " + args.back())) << r.err;
        EXPECT_EQ(r.out, "") << args[0];
    }
    EXPECT_EQ(cli::Slurp(P("file")), "in the way");
}

// Every file written on the user's word refuses what is not a regular file, in one line that
// names it, and leaves it as it was; through a link it writes the file linked to, keeping its
// mode and the link.
TEST_F(SaveSafety, EveryWriterRefusesWhatIsNotAFileAndWritesThroughLinks) {
    fs::create_directory(P("folder"));
    ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0600), 0);
    std::vector<std::string> targets = {"folder", "pipe"};
    // A device node of our own making (the one /dev/full is), never a real device's path.
    if (::geteuid() == 0 && ::mknod(P("full").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0)
        targets.push_back("full");
    const std::string env = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy";
    auto writers = [&](const std::string& file) {
        fs::create_directories(P("report"));
        return std::vector<std::vector<std::string>>{
            {"play", "--level", "1", "--bot", "--max-seconds", "1", "--record", file},
            {"screenshot", "--scene", "loading", "--out", file},
            {"save", "write", file, "{}", "--force"},
        };
    };
    for (const std::string& t : targets) {
        for (const std::vector<std::string>& args : writers(P(t))) {
            const cli::Result r = cli::Run(args, env);
            EXPECT_EQ(r.code, 1) << args[0] << " " << t;
            EXPECT_TRUE(Has(r.err, P(t) + ": it is a ")) << args[0] << ": " << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args[0] << ": " << r.err;
        }
    }
    // The campaign's report files.
    ASSERT_EQ(::mkfifo(P("report/campaign.json").c_str(), 0600), 0);
    const cli::Result report = cli::Run({"campaign", "--until-level", "1", "--max-level-seconds", "2",
                                         "--max-attempts", "1", "--report", P("report")},
                                        env);
    EXPECT_EQ(report.code, 1);
    EXPECT_TRUE(Has(report.err, P("report/campaign.json") + ": it is a named pipe")) << report.err;
    EXPECT_TRUE(fs::is_directory(P("folder")));
    EXPECT_TRUE(fs::is_empty(P("folder")));
    EXPECT_TRUE(fs::is_fifo(P("pipe")));
    EXPECT_TRUE(fs::is_fifo(P("report/campaign.json")));
    if (targets.back() == "full") {
        EXPECT_TRUE(fs::is_character_file(P("full")));
    }

    // Through links: each writer replaces the file linked to, which keeps its 0600.
    fs::create_directory(P("real"));
    for (const std::vector<std::string>& args : writers(P("link"))) {
        std::ofstream(P("real/file")) << "old";
        if (args[0] == "save") {
            fs::remove(P("real/file"));
            ASSERT_EQ(cli::Run({"save", "write", P("real/file"), R"({"level": 7})"}).code, 0);
        }
        const std::string before = cli::Slurp(P("real/file"));
        fs::permissions(P("real/file"), fs::perms::owner_read | fs::perms::owner_write);
        fs::remove(P("link"));
        fs::create_symlink("real/file", P("link"));
        const cli::Result r = cli::Run(args, env);
        EXPECT_EQ(r.code, 0) << args[0] << ": " << r.err;
        EXPECT_TRUE(fs::is_symlink(P("link"))) << args[0];
        EXPECT_NE(cli::Slurp(P("real/file")), before) << args[0];
        EXPECT_EQ(fs::status(P("real/file")).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << args[0];
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(P("real"))) names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"file"}) << args[0];
    }
}

// What older or killed runs left beside the save does not block it: a pipe at the old fixed
// temporary name would have hung every save, a link there failed them all.
TEST_F(SaveSafety, LeftoversBesideTheSaveNeitherBlockNorStay) {
    ASSERT_EQ(cli::Run({"save", "write", P("gameinfos.abc"), R"({"totalCoins": 5})"}).code, 0);
    fs::permissions(P("gameinfos.abc"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(::mkfifo(P("gameinfos.abc.tmp").c_str(), 0600), 0);
    const pid_t dead = [] {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }();
    std::ofstream(P(".gameinfos.abc.cwtmp-" + std::to_string(dead) + "-00c0ffee")) << "half a save";
    fs::create_symlink("/nonexistent/elsewhere", P(".gameinfos.abc.cwtmp-" + std::to_string(dead) + "-1"));
    const cli::Result w = cli::Run({"save", "write", P("gameinfos.abc"), R"({"totalCoins": 6})"});
    EXPECT_EQ(w.code, 0) << w.err;
    EXPECT_EQ(Names(), std::vector<std::string>{"gameinfos.abc"});
    EXPECT_EQ(fs::status(P("gameinfos.abc")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(::mkfifo(P("gameinfos.abc.tmp").c_str(), 0600), 0);
    fs::create_symlink("gameinfos.abc", P(".gameinfos.abc.cwtmp-" + std::to_string(dead) + "-2"));
    const cli::Result play = cli::Run({"play", "--level", "1", "--bot", "--data-dir", dir_.string()});
    EXPECT_EQ(play.code, 0) << play.err;
    EXPECT_EQ(Json::parse(play.out)["saved"], true);
    EXPECT_EQ(Names(), std::vector<std::string>{"gameinfos.abc"});
    EXPECT_TRUE(Has(cli::Run({"save", "show", P("gameinfos.abc")}).out, "\"totalCoins\": ")) << play.out;
}

// The replay verb says what it was given when that is no replay file, at once (a pipe is not
// waited on), and refuses a replay of a level there is not instead of playing another.
TEST_F(SaveSafety, ReplayRefusesWhatIsNoReplayFileAndLevelsThereAreNot) {
    fs::create_directory(P("folder"));
    ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0600), 0);
    ReplayFile far;
    far.level = 500;
    far.SetRecord(Constants().GetDefaultGameInfos());
    std::string error;
    ASSERT_TRUE(far.Save(P("far.cwreplay"), &error)) << error;
    struct Case {
        std::string file, says;
    };
    std::vector<Case> cases = {
        {"folder", "it is a directory, not a replay file"},
        {"pipe", "it is a named pipe, not a replay file"},
        {"missing", "no such file"},
        {"far.cwreplay", "a replay of level 500, and the levels are 1..75"},
    };
    if (::geteuid() == 0 && ::mknod(P("null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.push_back({"null", "it is a character device, not a replay file"});
    for (const Case& c : cases) {
        for (const char* mode : {"--headless", ""}) {
            std::vector<std::string> args = {"replay", P(c.file)};
            if (*mode) args.push_back(mode);
            const cli::Result r = cli::Run(args, "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy");
            EXPECT_EQ(r.code, 1) << c.file;
            EXPECT_TRUE(Has(r.err, P(c.file) + ": " + c.says)) << c.file << ": " << r.err;
            EXPECT_EQ(r.out, "") << c.file;
        }
    }
}

// A run's throwaway data directory is its own (made new, private) and gone when it ends; those
// of this user's killed runs go too, another user's are left alone and never used.
TEST_F(SaveSafety, PlayKeepsNoTemporaryDirectoryAndTakesNoneThatWasThere) {
    const pid_t dead = [] {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child;
    }();
    const std::string killed = "castlewatch-play-" + std::to_string(dead) + "-AbC123";
    fs::create_directories(P(killed));
    std::ofstream(P(killed + "/gameinfos.abc")) << "left by a killed run";
    const std::string planted = "castlewatch-play-" + std::to_string(dead) + "-Xy9876";
    fs::create_directories(P(planted));
    const bool otherUser = ::geteuid() == 0 && ::chown(P(planted).c_str(), 65534, 65534) == 0;
    const cli::Result r = cli::Run({"play", "--level", "1", "--bot"}, "TMPDIR=" + dir_.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out)["throwaway"], true);
    EXPECT_FALSE(Json::parse(r.out).contains("saved")) << "saved nowhere that stays";
    EXPECT_FALSE(fs::exists(P(killed)));
    EXPECT_EQ(Names(), otherUser ? std::vector<std::string>{planted} : std::vector<std::string>{});
    if (otherUser) {
        EXPECT_TRUE(fs::is_empty(P(planted)));
    }
}

}  // namespace
