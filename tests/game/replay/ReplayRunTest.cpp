#include <gtest/gtest.h>

#include "game/bot/LevelRun.h"
#include "game/profile/Constants.h"
#include "game/replay/ReplayFile.h"

namespace {

// The hash a bot's 30 s of level 4 (seed 7) ends on, recorded and played back. Release,
// debug, clang and sanitizer builds must all come out on it. (Changed when colliders began to
// follow mirrored parents: the left side's blades reach where their art swings, and again when
// the level began to drop its loot and the bot to gather it, and when the stage profile took
// the knight level a campaign player has there.)
constexpr std::uint64_t kStoredHash = 0x97cdabc5c996f7eaull;

LevelRun::Options Recorded() {
    LevelRun::Options o;
    o.level = 4;
    o.seed = 7;
    o.maxSeconds = 30;
    o.record = true;
    return o;
}

struct Played {
    LevelRun::Outcome outcome;
    ReplayFile file;
};

Played Record() {
    LevelRun run(Recorded());
    Played p{run.Play(), {}};
    p.file = run.TakeReplay();
    return p;
}

LevelRun::Outcome Replay(const ReplayFile& f) {
    LevelRun::Options o;
    o.replay = &f;
    LevelRun run(o);
    return run.Play();
}

TEST(Determinism, RecordedLevelReplaysToTheStoredHash) {
    const Played recorded = Record();
    ASSERT_EQ(recorded.outcome.error, "");
    ASSERT_FALSE(recorded.file.input.events.empty()) << "the bot pressed nothing";
    EXPECT_EQ(recorded.file.frames, static_cast<std::uint32_t>(recorded.outcome.frames));
    EXPECT_EQ(recorded.file.stateHash, recorded.outcome.stateHash);

    // Through the bytes, as a file would carry it.
    const ReplayFile::ReadResult read = ReplayFile::Decode(recorded.file.Encode());
    ASSERT_TRUE(read.file) << read.error;
    const LevelRun::Outcome replayed = Replay(*read.file);
    EXPECT_EQ(replayed.ToJson(), recorded.outcome.ToJson());
    EXPECT_EQ(replayed.stateHash, kStoredHash) << std::hex << replayed.stateHash;
}

TEST(Replay, DrivesTheLevelThroughTheButtonsAlone) {
    Played recorded = Record();
    // Without the presses of the second half the knight stands still from there on.
    auto& events = recorded.file.input.events;
    std::erase_if(events, [](const eng::InputRecording::Event& e) { return e.frame > 900; });
    const LevelRun::Outcome cut = Replay(recorded.file);
    EXPECT_EQ(cut.frames, recorded.outcome.frames);
    EXPECT_NE(cut.stateHash, recorded.outcome.stateHash);
}

TEST(Replay, PlaysFromTheRecordItCarriesNotTheBotsProfile) {
    Played recorded = Record();
    // The recorded record replaced by a new player's: a weaker knight, another outcome.
    recorded.file.SetRecord(Constants().GetDefaultGameInfos());
    const LevelRun::Outcome other = Replay(recorded.file);
    EXPECT_NE(other.knightStartHealth, recorded.outcome.knightStartHealth);
}

}  // namespace
