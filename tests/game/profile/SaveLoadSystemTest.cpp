/*
 * Checks that the save file survives whatever goes wrong around it: interrupted writes, damaged or
 * foreign contents, files that cannot be opened, and records that should not be written. Failures
 * are produced by swapping single system calls in SaveLoadSystem::FileOps, and the file is then
 * compared byte for byte and the folder listed for strays. Data directory and file operations are
 * static state, so the fixture restores both after each test. Saves made through QueueSave or the
 * controller are judged by LastSaveReport after FlushSaves.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "engine/core/Log.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfosStream.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

using profile_test::Bytes;
using profile_test::ReadFile;
using profile_test::WriteFile;

class SaveLoadSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SaveLoadSystem::dataDirectory();
        SaveLoadSystem::SetDataDirectory(dir_.path());
    }
    void TearDown() override {
        // A failed ASSERT leaves a test early, possibly with broken operations installed;
        // restoring them here keeps them out of the next test.
        SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps());
        SaveLoadSystem::SetDataDirectory(previous_);
    }
    std::string Path() const { return SaveLoadSystem::GetSavePath(); }

    profile_test::TempDir dir_;
    std::string previous_;
    const GameInfos defaults_ = Constants().GetDefaultGameInfos();
};

// The listing must name just the save, so any helper file used while writing has to be gone by the
// time SaveGame returns.
TEST_F(SaveLoadSystemTest, TheSaveLivesInTheDataDirectory) {
    EXPECT_EQ(Path(), dir_.path() + "/gameinfos.abc");
    EXPECT_FALSE(SaveLoadSystem::SaveFileExists());
    ASSERT_TRUE(SaveLoadSystem::SaveGame(defaults_));
    EXPECT_TRUE(SaveLoadSystem::SaveFileExists());
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"gameinfos.abc"});
}

TEST_F(SaveLoadSystemTest, AMissingFileIsLoggedAndGivesNothing) {
    eng::LogCapture log;
    EXPECT_FALSE(SaveLoadSystem::LoadGame());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"File not found."});
}

TEST_F(SaveLoadSystemTest, SavingTwiceLeavesOneCompleteRecord) {
    const GameInfos full = profile_test::FullProfile();
    ASSERT_TRUE(SaveLoadSystem::SaveGame(full));
    ASSERT_TRUE(SaveLoadSystem::SaveGame(defaults_));
    // Comparing the whole file shows that no bytes of the first, different record remain behind
    // the second.
    EXPECT_EQ(ReadFile(Path()), GameInfosStream::Write(defaults_));
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"gameinfos.abc"});
    std::optional<GameInfos> back = SaveLoadSystem::LoadGame();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->SameValues(defaults_));
}

// A save that breaks off at any step leaves the previous save as it was, and no stray file.
TEST_F(SaveLoadSystemTest, AnInterruptedSaveLeavesTheOldFileIntact) {
    ASSERT_TRUE(SaveLoadSystem::SaveGame(defaults_));
    const Bytes before = ReadFile(Path());

    // Each case breaks one step, in the order a save goes through them: write, flush, rename.
    struct Case {
        const char* what;
        std::function<void(SaveLoadSystem::FileOps&)> breakIt;
    };
    const Case cases[] = {
        {"disk full halfway through the write",
         [](SaveLoadSystem::FileOps& ops) {
             // The first call really writes half the data and reports a short count, which is no
             // error, so the saver has to call again for the rest; that second call fails with a
             // full disk. The counter lives inside the lambda, hence mutable.
             ops.write = [calls = 0](int fd, const void* data, std::size_t size) mutable -> long {
                 if (calls++ == 0) return static_cast<long>(::write(fd, data, size / 2));
                 errno = ENOSPC;
                 return -1;
             };
         }},
        {"flush fails",
         [](SaveLoadSystem::FileOps& ops) { ops.fsync = [](int) { return errno = EIO, -1; }; }},
        {"rename fails",
         [](SaveLoadSystem::FileOps& ops) {
             // The comma expression sets errno and then returns -1, the way the real call reports
             // an error.
             ops.rename = [](const char*, const char*) { return errno = EXDEV, -1; };
         }},
    };
    for (const Case& c : cases) {
        // Starts from the default operations each time, so breaks do not add up from case to case.
        SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
        c.breakIt(ops);
        SaveLoadSystem::SetFileOps(ops);
        eng::LogCapture log;
        EXPECT_FALSE(SaveLoadSystem::SaveGame(profile_test::FullProfile())) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps());
        EXPECT_EQ(ReadFile(Path()), before) << c.what;
        EXPECT_EQ(dir_.Names(), std::vector<std::string>{"gameinfos.abc"}) << c.what;
    }
}

// Whatever unreadable thing sits where the save belongs is moved aside, byte for byte,
// before the first save; a later save has nothing left to move.
TEST_F(SaveLoadSystemTest, AnUnreadableFileIsKeptAsideBeforeItIsOverwritten) {
    Bytes truncated = GameInfosStream::Write(profile_test::FullProfile());
    truncated.resize(truncated.size() / 2);
    const Bytes foreign = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x02, 'h',  'i',  0x0B};
    // The last of the three is one byte longer than the largest file accepted.
    for (const Bytes& old : {truncated, foreign, Bytes(SaveLoadSystem::kMaxFileSize + 1, 0)}) {
        // Each content gets its own folder, so the count of two files below is not disturbed by
        // what an earlier round moved aside.
        profile_test::TempDir dir;
        SaveLoadSystem::SetDataDirectory(dir.path());
        WriteFile(Path(), old);
        eng::LogCapture log;
        EXPECT_FALSE(SaveLoadSystem::LoadGame());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("gameinfos.abc is not a usable save"), std::string::npos)
            << log.lines()[0];

        // The first save moves the bad file away; the second finds a good save, which must be
        // replaced and not moved, so the folder still holds two files.
        ASSERT_TRUE(SaveLoadSystem::SaveGame(defaults_));
        ASSERT_TRUE(SaveLoadSystem::SaveGame(defaults_));
        const std::vector<std::string> names = dir.Names();
        ASSERT_EQ(names.size(), 2u);
        // Names() sorts, and a name comes before any longer name that begins with it, so the save
        // is first.
        EXPECT_EQ(names[0], "gameinfos.abc");
        // rfind with position 0 returns 0 only when the name starts with this text; the rest of
        // the suffix is left open.
        EXPECT_EQ(names[1].rfind("gameinfos.abc.bad-", 0), 0u) << names[1];
        EXPECT_EQ(ReadFile(dir.File(names[1])), old);
        EXPECT_EQ(ReadFile(Path()), GameInfosStream::Write(defaults_));
    }
}

TEST_F(SaveLoadSystemTest, IfTheUnreadableFileCannotBeMovedNothingIsWritten) {
    const Bytes old = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    WriteFile(Path(), old);
    SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
    // Moving a file aside is itself a rename, so with rename refused the saver has to give up
    // before it writes over the old bytes.
    ops.rename = [](const char*, const char*) { return errno = EACCES, -1; };
    SaveLoadSystem::SetFileOps(ops);
    eng::LogCapture log;
    EXPECT_FALSE(SaveLoadSystem::SaveGame(defaults_));
    EXPECT_EQ(ReadFile(Path()), old);
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"gameinfos.abc"});
}

TEST_F(SaveLoadSystemTest, ReadSaveFileTellsWhatItFound) {
    using Status = SaveLoadSystem::FileResult::Status;
    EXPECT_EQ(SaveLoadSystem::ReadSaveFile(Path()).status, Status::Missing);
    // Something exists at this path, so the answer has to differ from Missing, which stands for a
    // first start.
    EXPECT_EQ(SaveLoadSystem::ReadSaveFile(dir_.path()).status, Status::NotAFile);  // a directory
    WriteFile(Path(), GameInfosStream::Write(defaults_));
    EXPECT_EQ(SaveLoadSystem::ReadSaveFile(Path()).status, Status::Ok);
}

}  // namespace

namespace {

// The game's own save refuses what its reader would refuse, before the old save is touched.
TEST_F(SaveLoadSystemTest, TheWriterRefusesARecordTheReaderWouldRefuse) {
    // A good save has to be there first, or there would be nothing to show that a refusal leaves
    // it alone.
    ASSERT_TRUE(SaveLoadSystem::SaveGame(defaults_));
    const Bytes before = ReadFile(Path());
    struct Case {
        std::string pet;
        const char* says;
    };
    // 0xC3 opens a two-byte UTF-8 character, but 0x28 is not a continuation byte. The second
    // string fills the size limit by itself, so a record that contains it must exceed the limit.
    const Case cases[] = {{"\xC3\x28", "\"pet\" is not UTF-8"},
                          {std::string(SaveLoadSystem::kMaxFileSize, 'x'), "\"pet\" is too long"}};
    for (const Case& c : cases) {
        GameInfos g = defaults_;
        g.pet = c.pet;
        std::string error;
        // KeepAside allows the old file to be moved, so finding it unchanged below means the
        // record was refused before that step.
        EXPECT_FALSE(SaveLoadSystem::SaveGame(Path(), g, &error, SaveLoadSystem::Replace::KeepAside));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The same record through the queue: no result comes back here, so the refusal shows only
        // in LastSaveReport once the queue is flushed.
        SaveLoadSystem::QueueSave(g);
        SaveLoadSystem::FlushSaves();
        EXPECT_FALSE(SaveLoadSystem::LastSaveReport().ok);
        EXPECT_EQ(ReadFile(Path()), before);
    }
}

// Open errors other than "not found" leave a good save out of reach, not damaged: the
// profile plays on defaults, refuses to save over it, and the file stays byte for byte.
TEST_F(SaveLoadSystemTest, ASaveThatCannotBeOpenedIsNeverTreatedAsDamaged) {
    const GameInfos real = profile_test::FullProfile();
    ASSERT_TRUE(SaveLoadSystem::SaveGame(real));
    const Bytes before = ReadFile(Path());
    // None of these is ENOENT, so none may be taken for a missing save.
    for (int err : {EACCES, EIO, EMFILE}) {
        SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
        ops.open = [err](const char*, int) { return errno = err, -1; };
        SaveLoadSystem::SetFileOps(ops);
        EXPECT_EQ(SaveLoadSystem::ReadSaveFile(Path()).status,
                  SaveLoadSystem::FileResult::Status::Unreadable);

        eng::LogCapture log;
        Constants table;
        table.Awake();
        KnightInfosController k;
        k.Awake();
        k.Start();
        EXPECT_EQ(k.level, 1) << err;
        // The profile keeps the reason for the failed open, including the system's text for this
        // error.
        EXPECT_NE(k.unreadableSave().find(std::strerror(err)), std::string::npos) << k.unreadableSave();
        // The profile holds level 1 defaults while the real save is at level 37, so writing it out
        // would destroy the player's progress.
        k.SaveGame();
        SaveLoadSystem::FlushSaves();
        EXPECT_FALSE(SaveLoadSystem::LastSaveReport().ok);
        std::string error;
        EXPECT_FALSE(SaveLoadSystem::SaveGame(defaults_));  // nor the loading screen's write
        SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps());
        EXPECT_EQ(ReadFile(Path()), before) << err;
        EXPECT_EQ(dir_.Names(), std::vector<std::string>{"gameinfos.abc"});
    }
}

// Values the format allows but the game never makes are played clamped, with one warning.
TEST_F(SaveLoadSystemTest, OutOfRangeValuesArePlayedClampedWithOneWarning) {
    GameInfos g = defaults_;
    g.mapLevel = 1000;
    g.speedLevel = 2147483647;
    g.totalCoins = -9;
    g.helmet = "CROWN";
    // The writer accepts all four values: it checks that a record can be read back, not that the
    // game could have produced it.
    ASSERT_TRUE(SaveLoadSystem::SaveGame(g));
    eng::LogCapture log;
    Constants table;
    table.Awake();
    KnightInfosController k;
    k.Awake();
    k.Start();
    EXPECT_EQ(k.mapLevel, 75);
    EXPECT_EQ(k.speedLevel, 10);
    // The level was cut from 2147483647 to 10 before the formulas ran, so the speed ends at its
    // maximum.
    EXPECT_FLOAT_EQ(k.speed, table.KNIGHT_MAX_SPEED);
    EXPECT_EQ(k.totalCoins, 0);
    EXPECT_EQ(k.helmet, "N.A");
    // All four corrections share this line, unlike gaps in a record, which are logged one by one.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("mapLevel 1000 -> 75"), std::string::npos) << log.lines()[0];
    // Clamping happens when the profile starts, not in LoadGame, which returns the stored 1000.
    EXPECT_EQ(SaveLoadSystem::LoadGame()->mapLevel, 1000);  // the file keeps what it holds
}

}  // namespace
