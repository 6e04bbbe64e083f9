#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/castlewatch/CommandLine.h"
#include "tests/apps/CliRun.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CommandLine, HelpListsEveryVerbAndEachVerbHasItsUsage) {
    for (const char* flag : {"--help", "-h"}) {
        const cli::Result r = cli::Run({flag});
        EXPECT_EQ(r.code, 0) << flag;
        for (const char* verb : {"save", "stats", "screenshot", "play"})
            EXPECT_TRUE(Has(r.out, std::string("\n  ") + verb + " ")) << flag << " misses " << verb << ":\n"
                                                                      << r.out;
        EXPECT_TRUE(Has(r.out, "--data-dir")) << r.out;
    }
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"save", "--help"}, "castlewatch save write FILE"},
        {{"stats", "-h"}, "castlewatch stats FILE"},
        {{"screenshot", "--help"}, "--data-dir"},
        {{"play", "--help"}, "--level N"},
        {{"--data-dir", "/nonexistent", "play", "--help"}, "--max-seconds"},
    };
    for (const Case& c : cases) {
        const cli::Result r = cli::Run(c.args);
        EXPECT_EQ(r.code, 0) << c.args[0];
        EXPECT_TRUE(Has(r.out, c.says)) << c.args[0] << ":\n" << r.out;
    }
    const cli::Result v = cli::Run({"--version"});
    EXPECT_EQ(v.code, 0);
    EXPECT_TRUE(Has(v.out, "castlewatch ")) << v.out;
    EXPECT_TRUE(Has(v.out, "Expat (MIT)")) << v.out;
    const cli::Result help = cli::Run({"--help"});
    const std::size_t report = help.out.rfind("\nReport a fault at ");
    ASSERT_NE(report, std::string::npos) << help.out;
    EXPECT_EQ(help.out.find('\n', report + 1), help.out.size() - 1) << "the last line says where to report";
}

// Debug lines are for whoever asks; warnings and the verbs' own errors always show.
TEST(CommandLine, DebugLinesShowOnlyWhenAskedFor) {
    // The loading screen of a new player says in a debug line that there is no save yet.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("cw-cli-debug-" + std::to_string(::getpid()))).string();
    const std::string png = dir + "/loading.png";
    const std::vector<std::string> shot = {"screenshot", "--scene", "loading", "--out",
                                           png,          "--size",  "64x36",   "--data-dir"};
    struct Case {
        std::vector<std::string> before, after;
        const char* env;
        bool debug;
    };
    const Case cases[] = {
        {{}, {}, "", false},
        {{"--verbose"}, {}, "", true},
        {{}, {"--verbose"}, "", true},
        {{}, {}, "CW_LOG=debug", true},
        {{}, {}, "CW_LOG=warning", false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir);
        std::vector<std::string> args = c.before;
        args.insert(args.end(), shot.begin(), shot.end());
        args.push_back(dir + "/data");
        args.insert(args.end(), c.after.begin(), c.after.end());
        const cli::Result r = cli::Run(args, c.env);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Has(r.err, "Game file does not exist."), c.debug) << c.env << ":\n" << r.err;
    }
    std::filesystem::remove_all(dir);
    // After "--" a word is a file name even when it looks like an option.
    const cli::Result named = cli::Run({"save", "show", "--", "--verbose"});
    EXPECT_EQ(named.code, 1);
    EXPECT_TRUE(Has(named.err, "--verbose: no such file")) << named.err;
}

TEST(CommandLine, WrongLinesExitTwoAndNameTheWordAtFault) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"dance"}, "unknown verb \"dance\""},
        {{"play", "--level", "3", "--fly"}, "unknown option \"--fly\""},
        {{"screenshot", "--zoom=2"}, "unknown option \"--zoom\""},
        {{"stats", "--force", "x"}, "unknown option \"--force\""},
        {{"play", "--level"}, "--level needs a value"},
        {{"play", "--level", "76"}, "--level wants a map level"},
        {{"play"}, "--level is missing"},
        {{"save"}, "usage: castlewatch save"},
        {{"--seed", "x", "--windowed"}, "--seed wants a whole number"},
        {{"--frames", "0", "--windowed"}, "--frames wants a whole number from 1"},
    };
    for (const Case& c : cases) {
        const cli::Result r = cli::Run(c.args);
        EXPECT_EQ(r.code, 2) << c.args[0] << " " << r.err;
        EXPECT_TRUE(Has(r.err, c.says)) << c.args[0] << ":\n" << r.err;
    }
}

TEST(CommandLine, OptionsMayComeBeforeTheVerb) {
    // The path is absolute because the shell changes to the temporary directory before it starts
    // the program.
    const std::string out =
        (std::filesystem::temp_directory_path() / ("cw-cli-before-" + std::to_string(::getpid()) + ".png"))
            .string();
    const cli::Result r =
        cli::Run({"--seed", "3", "screenshot", "--scene", "sprites", "--out", out, "--size", "64x36"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(out));
    std::filesystem::remove(out);
}

// Without a display the game must not run unseen: one clear line and exit 1. (--frames makes a
// game that did open an invisible window end instead of running for ever.)
TEST(CommandLine, TheGameRefusesToRunWithoutADisplay) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("cw-cli-nodisplay-" + std::to_string(::getpid())))
            .string();
    // The text lands straight after `env` in the shell line, so the -u words are options of env
    // that unset the three variables.
    const cli::Result r =
        cli::Run({"--data-dir", dir, "--frames", "30"}, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_TRUE(Has(r.err, "display")) << r.err;
    std::filesystem::remove_all(dir);
}

// castlewatch runs the save tools itself and hands the game's verbs to castlewatch-game beside
// it: a copy without the game still reads and writes saves, and names what it misses for the
// rest instead of failing silently.
TEST(CommandLine, TheSaveToolsRunWithoutTheGameProgram) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("cw-cli-front-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string front = (dir / "castlewatch").string();
    fs::copy_file(CW_CASTLEWATCH_BIN, front);
    ASSERT_TRUE(fs::exists(fs::path(CW_CASTLEWATCH_BIN).parent_path() / "castlewatch-game"));
    const std::string save = (dir / "g.abc").string();

    cli::Result r = cli::RunProgram(front, {"save", "write", save, R"({"totalCoins": 777})"});
    EXPECT_EQ(r.code, 0) << r.err;
    r = cli::RunProgram(front, {"save", "show", save});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "777")) << r.out;
    r = cli::RunProgram(front, {"stats", save});
    EXPECT_EQ(r.code, 0) << r.err;

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"play", "--level", "1", "--max-seconds", "0.01"}, {"screenshot", "--list"}, {"--windowed"}}) {
        r = cli::RunProgram(front, args);
        EXPECT_EQ(r.code, 1) << args[0];
        // Both places are named: beside the program, and where an install keeps the game.
        EXPECT_TRUE(Has(r.err, "cannot start the game program castlewatch-game"));
        EXPECT_TRUE(Has(r.err, (dir / "castlewatch-game").string() + ": No such file or directory"))
            << args[0] << ": " << r.err;
        EXPECT_TRUE(Has(r.err, "/lib/games/castlewatch/castlewatch-game: No such file or directory"))
            << args[0] << ": " << r.err;
    }
    // Wrong lines are still told apart before anything is handed on.
    r = cli::RunProgram(front, {"play", "--level", "3", "--fly"});
    EXPECT_EQ(r.code, 2) << r.err;
    fs::remove_all(dir);
}

// A level played on a profile of its own keeps nothing, and says so rather than "saved": only
// a level played on the save in --data-dir says whether that save was written.
TEST(CommandLine, PlayOnAThrowawayProfileSaysNothingWasKept) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("cw-cli-play-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    struct Case {
        std::vector<std::string> args;
        bool throwaway;
    } const cases[] = {
        {{"play", "--level", "1", "--bot"}, true},
        {{"play", "--level", "1", "--bot", "--data-dir", dir, "--profile", "stage"}, true},
        {{"play", "--level", "1", "--bot", "--data-dir", dir}, false},
    };
    for (const Case& c : cases) {
        const cli::Result r = cli::Run(c.args);
        SCOPED_TRACE(r.out);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Has(r.out, "\"throwaway\": true"), c.throwaway);
        EXPECT_EQ(Has(r.out, "\"saved\""), !c.throwaway);
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/gameinfos.abc")) << "the saved profile's own save";
    std::filesystem::remove_all(dir);
}

TEST(OptionParser, ReadsFlagsValuesAndWords) {
    const Option options[] = {{"--flag", "", ""}, {"--dir", "DIR", ""}};
    ParsedArgs p;
    std::string error;
    // Traced through: "a" is a word, "--dir x" and "--dir=y" are the two ways to give a value, and
    // "--" ends the options, so the last "--flag" is kept as a word.
    ASSERT_TRUE(ParseOptions({"a", "--dir", "x", "--flag", "--dir=y", "--", "--flag"}, options, p, error))
        << error;
    EXPECT_TRUE(p.Has("--flag"));
    EXPECT_EQ(p.Get("--dir"), "y");  // the last one counts
    EXPECT_EQ(p.positional, (Args{"a", "--flag"}));
    ParsedArgs q;
    EXPECT_FALSE(ParseOptions({"--flag=1"}, options, q, error));
    EXPECT_EQ(error, "--flag takes no value");
}

}  // namespace
