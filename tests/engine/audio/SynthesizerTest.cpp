/*
 * Checks the path from a JSON recipe to 16-bit samples, and the bank that runs it over a
 * directory. The synthesizer tests render small recipes through RenderJson and judge the samples
 * by zero crossings for pitch and by mean square for level, so no reference audio is needed. The
 * bank tests load either the game's own content or a scratch directory, then look at clips, counts
 * and log lines. Sample positions in the tests assume the default rate of 22050.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// CW_CONTENT_DIR has to be defined as a string by the build. The bank tests that use this path
// read the real recipes, so editing game content can fail them.
const std::string kRecipes = std::string(CW_CONTENT_DIR) + "/audio";

// Every clip the game's sound manager names: two music loops and the effects.
const char* const kGameClips[] = {
    "forestSound",    "levelSound",         "winSound",        "defeatSound",    "coinSound",
    "castleHitSound", "enemyHitSound",      "knightHitSound",  "boostSound",     "jump1Sound",
    "jump2Sound",     "burnSound",          "knightDeadSound", "pigScreamSound", "barrelBreakSound",
    "explosionSound", "castleWarningSound", "levelUpSound",
};

// A recipe that does not parse is a non-fatal failure with the parser's message, and the result is
// an empty vector. Callers then carry on without dereferencing a missing recipe.
std::vector<std::int16_t> RenderJson(const std::string& json, int rate = 22050) {
    std::string error;
    auto r = SoundRecipe::Parse(json, error);
    EXPECT_TRUE(r) << error;
    return r ? Synthesizer(rate).Render(*r) : std::vector<std::int16_t>{};
}

// Counts sign changes between neighbouring samples in [from, to), stopping early at the end of the
// clip. Zero counts as positive: 5, 0, -5 is one crossing, not two.
int ZeroCrossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// Mean square over [from, to), so a steady level of 1000 gives 1e6. The divisor is the full window
// even where the clip ends sooner, which makes missing samples count as silence; to must be
// greater than from.
double Energy(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double e = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) e += double(s[i]) * s[i];
    return e / double(to - from);
}

TEST(SoundBank, BuildsEveryClipTheGameNamesFromContent) {
    LogCapture log;
    SoundBank bank;
    auto report = bank.LoadDirectory(kRecipes);
    EXPECT_EQ(report.failed, 0) << (report.errors.empty() ? "" : report.errors[0]);
    for (const char* name : kGameClips) {
        const AudioClip* clip = bank.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->empty()) << name;
        EXPECT_EQ(clip->sampleRate(), 22050);
    }
    // The music loops are whole bars long: 8 bars of 4 beats at 100 and 140 bpm.
    EXPECT_NEAR(bank.Find("forestSound")->length(), 8 * 4 * 60.0 / 100, 1e-3);
    // 32 beats at 140 bpm last about 13.714 s, or 302400 samples; the tolerance of 1 ms is about
    // 22 samples.
    EXPECT_NEAR(bank.Find("levelSound")->length(), 8 * 4 * 60.0 / 140, 1e-3);
    // Effects are short, so a burst of them does not pile up.
    EXPECT_LT(bank.Find("enemyHitSound")->length(), 0.5f);
    EXPECT_LT(bank.Find("explosionSound")->length(), 2.0f);
}

// Compares two separate banks sample by sample, so noise voices must come out the same in every
// build too. The names are asserted equal first because the loop dereferences what b finds under
// a's names.
TEST(SoundBank, BuildingIsDeterministic) {
    SoundBank a, b;
    a.LoadDirectory(kRecipes);
    b.LoadDirectory(kRecipes);
    ASSERT_EQ(a.names(), b.names());
    for (const auto& name : a.names()) EXPECT_EQ(a.Find(name)->samples(), b.Find(name)->samples()) << name;
}

// Gives each test a scratch directory carrying the test's own name, so that tests do not see each
// other's recipes. SetUp deletes it first as well, since a run that was cut short leaves its files
// behind.
class RecipeDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cw_recipes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before a bank reads it. Writing to an existing name replaces its text.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }
    fs::path dir_;
};

// One recipe is valid JSON with a misspelt field, the other is cut off in the middle. Both must
// still leave an entry in the bank, an empty clip and not a null, so that playing them is silent.
TEST_F(RecipeDir, BrokenRecipeIsReportedAndSilentWhileTheOthersBuild) {
    Write("good.json", R"({"clip":"good","voices":[{"wave":"sine","freq":440,"length":0.1}]})");
    Write("typo.json",
          R"({"clip":"typo","voices":[{"wave":"sine","freq":440,"length":0.1,"envelope":{"atack":0.1}}]})");
    Write("garbled.json", R"({"clip":"garbled","voices":[)");
    LogCapture log;
    SoundBank bank;
    auto report = bank.LoadDirectory(dir_.string());
    EXPECT_EQ(report.built, 1);
    EXPECT_EQ(report.failed, 2);
    EXPECT_FALSE(bank.Find("good")->empty());
    ASSERT_NE(bank.Find("typo"), nullptr);
    EXPECT_TRUE(bank.Find("typo")->empty());
    EXPECT_TRUE(bank.Find("garbled")->empty());
    const std::string typoLine = "audio: " + (dir_ / "typo.json").string() +
                                 ": voices[0].envelope.atack: unknown field (clip typo stays silent)";
    EXPECT_TRUE(log.Contains(typoLine)) << (log.lines().empty() ? "no log" : log.lines()[0]);
    // Here just the start of the message is matched, because the line may go on with details of
    // the JSON error.
    bool garbledNamed = false;
    for (const auto& l : log.lines())
        garbledNamed |= l.find("garbled.json: not valid JSON") != std::string::npos;
    EXPECT_TRUE(garbledNamed);
}

// The cache keeps one file per recipe as it now is: a changed or removed recipe's old clip goes,
// files that are not clips stay.
TEST_F(RecipeDir, TheCacheKeepsOnlyTheClipsOfTheRecipesThereAre) {
    // The cache lies inside the recipe directory, so loading must also cope with a subfolder among
    // the recipes.
    const fs::path cache = dir_ / "cache";
    fs::create_directories(cache);
    std::ofstream(cache / "notes.txt") << "not ours";
    Write("a.json", R"({"clip":"a","voices":[{"wave":"sine","freq":440,"length":0.05}]})");
    Write("b.json", R"({"clip":"b","voices":[{"wave":"sine","freq":220,"length":0.05}]})");
    // Keeps the first two characters of each .pcm name, the one-letter clip name and the dash, as
    // the rest of the name is not fixed here. Sorting is needed because directory iteration has no
    // set order.
    auto clips = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(cache))
            if (e.path().extension() == ".pcm") names.push_back(e.path().filename().string().substr(0, 2));
        std::sort(names.begin(), names.end());
        return names;
    };
    {
        SoundBank bank;
        bank.SetCacheDirectory(cache.string());
        bank.LoadDirectory(dir_.string());
    }
    EXPECT_EQ(clips(), (std::vector<std::string>{"a-", "b-"}));
    Write("a.json", R"({"clip":"a","voices":[{"wave":"sine","freq":330,"length":0.05}]})");
    fs::remove(dir_ / "b.json");
    {
        // A fresh bank, so nothing held in memory by the first one can influence what happens to
        // the files. The cache directory is set before loading, as in the first round.
        SoundBank bank;
        bank.SetCacheDirectory(cache.string());
        bank.LoadDirectory(dir_.string());
    }
    EXPECT_EQ(clips(), std::vector<std::string>{"a-"}) << "one clip, of the recipe as it is now";
    EXPECT_TRUE(fs::exists(cache / "notes.txt"));
}

// Get hands back an empty clip for an unknown name, where Find is checked for null elsewhere.
// Asking twice must leave one log line, or a sound played often would flood the log.
TEST_F(RecipeDir, ClipWithoutRecipeIsSilentAndLoggedOnce) {
    LogCapture log;
    SoundBank bank;
    EXPECT_TRUE(bank.Get("nothing").empty());
    EXPECT_TRUE(bank.Get("nothing").empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SoundRecipe, ProblemsNameTheField) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"voices":[]})", "clip: missing: the clip's name"},
        {R"({"clip":"x","voices":[]})", "voices: missing: a list of at least one voice"},
        {R"({"clip":"x","voices":[{"wave":"organ","freq":1,"length":1}]})",
         "voices[0].wave: unknown wave \"organ\" (sine, square, saw, triangle or noise)"},
        {R"({"clip":"x","voices":[{"wave":"sine","freq":440}]})",
         "voices[0].length: missing: seconds the sound is held before its release"},
        {R"({"clip":"x","voices":[{"wave":"sine","freq":"H4","length":1}]})",
         "voices[0].freq: \"H4\" is not a note name (like A4, F#3, Bb2)"},
        {R"({"clip":"x","voices":[{"wave":"sine","freq":[[0.5,440],[0.2,880]],"length":1}]})",
         "voices[0].freq[1]: times must start at 0 or later and never go back"},
        {R"({"clip":"x","voices":[{"wave":"sine","notes":"C4:2 D4:2 | E4:3"}]})",
         "voices[0].notes: bar 2 holds 3 beats, expected 4"},
        {R"({"clip":"x","voices":[{"wave":"sine","notes":"C4:1 X9:1"}]})",
         "voices[0].notes: \"X9:1\": \"X9\" is not a note name (like A4, F#3, Bb2, or r for a rest)"},
        {R"({"clip":"x","voices":[{"wave":"sine","volume":-1,"freq":440,"length":1}]})",
         "voices[0].volume: must be between 0 and 4 (is -1)"},
        {R"({"clip":"x","loop":true,"voices":[{"wave":"sine","freq":440,"length":1}]})",
         "bars: a loop needs bars or at least one note sequence"},
        {R"({"clip":"x","echo":{"delay":0},"voices":[{"wave":"sine","freq":440,"length":1}]})",
         "echo.delay: must be above 0"},
    };
    // Messages are compared in full, so rewording one means changing the table. Indices in field
    // paths count from 0 while bars count from 1: in "C4:2 D4:2 | E4:3" the second bar adds up to
    // 3 beats and is reported as bar 2.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SoundRecipe::Parse(c.json, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

// Equal temperament from A4 = 440: C4 is 9 semitones lower, 440 * 2^(-9/12) = 261.626, and Bb2 is
// 23 lower, 116.541. The rejected names show that the letter must be upper case and the octave a
// single digit.
TEST(SoundRecipe, NoteNames) {
    EXPECT_NEAR(*NoteFrequency("A4"), 440.0f, 1e-3f);
    EXPECT_NEAR(*NoteFrequency("C4"), 261.626f, 1e-2f);
    EXPECT_NEAR(*NoteFrequency("F#3"), *NoteFrequency("Gb3"), 1e-3f);
    EXPECT_NEAR(*NoteFrequency("Bb2"), 116.541f, 1e-2f);
    for (const char* bad : {"", "A", "H4", "A#", "a4", "A44", "Cx4"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(Synthesizer, PitchFollowsTheRecipe) {
    // 441 Hz for one second crosses zero 882 times.
    auto steady = RenderJson(
        R"({"clip":"x","voices":[{"wave":"sine","freq":441,"length":1,"envelope":{"attack":0,"decay":0,"sustain":1,"release":0}}]})");
    // With no release the clip is exactly the held second. At 441 Hz a cycle takes 50 samples, and
    // the tolerance of 3 allows for crossings lost or gained at the ends.
    ASSERT_EQ(steady.size(), 22050u);
    EXPECT_NEAR(ZeroCrossings(steady, 0, steady.size()), 882, 3);
    // A sweep from 200 Hz to 800 Hz rises: the last quarter crosses far more often than the first.
    auto sweep =
        RenderJson(R"({"clip":"x","voices":[{"wave":"square","freq":[[0,200],[1,800]],"length":1}]})");
    // The first and last quarters of the held second, 22050 / 4 = 5512.5 samples each. Fixed
    // positions keep any release tail after that second out of the count.
    int early = ZeroCrossings(sweep, 0, 5512), late = ZeroCrossings(sweep, 16538, 22050);
    EXPECT_GT(late, 2.5 * early);  // about 673 Hz against 238 Hz on average
}

TEST(Synthesizer, LowpassDarkensNoise) {
    auto bright = RenderJson(R"({"clip":"x","voices":[{"wave":"noise","length":0.5}]})");
    auto dark = RenderJson(R"({"clip":"x","voices":[{"wave":"noise","length":0.5,"lowpass":300}]})");
    // Both are normalised to the same peak, so compare how often they cross zero.
    EXPECT_GT(ZeroCrossings(bright, 0, bright.size()), 2.5 * ZeroCrossings(dark, 0, dark.size()));
}

TEST(Synthesizer, EnvelopeAndEchoShapeTheLevel) {
    // A 50 ms blip with an echo 200 ms later: silence between, sound again at the echo.
    auto s = RenderJson(R"({"clip":"x","voices":[{"wave":"sine","freq":600,"length":0.05,
        "envelope":{"attack":0.001,"decay":0,"sustain":1,"release":0.01}}],"echo":{"delay":0.2,"feedback":0,"mix":0.5}})");
    // Takes seconds, despite its name, and returns a sample index: 0.21 becomes 4630.
    auto ms = [](double t) { return std::size_t(t * 22050); };
    EXPECT_GT(Energy(s, ms(0.01), ms(0.05)), 1e6);
    // The blip and its release are over at 0.06 s and the echo starts at 0.2 s, so this window
    // keeps clear of both.
    EXPECT_LT(Energy(s, ms(0.08), ms(0.19)), 1.0);
    // The echo is mixed at half the amplitude, which is a quarter of the energy, hence the lower
    // bound than for the blip.
    EXPECT_GT(Energy(s, ms(0.21), ms(0.25)), 1e5);
}

TEST(Synthesizer, LoopTailsWrapToTheStart) {
    // The last note's release runs past the loop's end and must sound at its start, or the
    // loop would click at the seam.
    auto s = RenderJson(R"({"clip":"x","loop":true,"tempo":120,"voices":[{"wave":"sine","gate":1,
        "envelope":{"attack":0.001,"decay":0,"sustain":1,"release":0.2},"notes":"r:3 A4:1"}]})");
    // Four beats at 120 bpm are 2 s; the release must not lengthen the loop. The A4 starts at 1.5
    // s, sample 33075, and its 0.2 s tail wraps onto the first 4410 samples. The windows below lie
    // inside that tail and in the gap between it and the note.
    ASSERT_EQ(s.size(), 2u * 22050u);
    EXPECT_GT(Energy(s, 0, 2000), 1e5);
    EXPECT_LT(Energy(s, 6000, 30000), 1.0);
}

TEST(Synthesizer, ChordsAndSequencesRepeatToFillTheLoop) {
    // A one-bar pattern under two bars of another voice plays twice.
    auto s = RenderJson(R"({"clip":"x","loop":true,"tempo":120,"voices":[
        {"wave":"sine","notes":"C4+E4+G4:4"},{"wave":"sine","volume":0,"notes":"C4:8"}]})");
    // Eight beats at 120 bpm are 4 s. The second voice has volume 0 and serves to set the length,
    // so what is heard comes from the chord alone. Its second pass starts at sample 44100, and the
    // window below lies within that pass.
    ASSERT_EQ(s.size(), 4u * 22050u);
    EXPECT_GT(Energy(s, 2u * 22050u + 2000, 3u * 22050u), 1e5);
}

}  // namespace
}  // namespace eng
