#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "engine/core/Log.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfosStream.h"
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
        SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps());
        SaveLoadSystem::SetDataDirectory(previous_);
    }
    std::string Path() const { return SaveLoadSystem::GetSavePath(); }

    profile_test::TempDir dir_;
    std::string previous_;
    const GameInfos defaults_ = Constants().GetDefaultGameInfos();
};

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

    struct Case {
        const char* what;
        std::function<void(SaveLoadSystem::FileOps&)> breakIt;
    };
    const Case cases[] = {
        {"disk full halfway through the write",
         [](SaveLoadSystem::FileOps& ops) {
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
             ops.rename = [](const char*, const char*) { return errno = EXDEV, -1; };
         }},
    };
    for (const Case& c : cases) {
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
    for (const Bytes& old : {truncated, foreign, Bytes(SaveLoadSystem::kMaxFileSize + 1, 0)}) {
        profile_test::TempDir dir;
        SaveLoadSystem::SetDataDirectory(dir.path());
        WriteFile(Path(), old);
        eng::LogCapture log;
        EXPECT_FALSE(SaveLoadSystem::LoadGame());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("gameinfos.abc is not a usable save"), std::string::npos)
            << log.lines()[0];

        ASSERT_TRUE(SaveLoadSystem::SaveGame(defaults_));
        ASSERT_TRUE(SaveLoadSystem::SaveGame(defaults_));
        const std::vector<std::string> names = dir.Names();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "gameinfos.abc");
        EXPECT_EQ(names[1].rfind("gameinfos.abc.bad-", 0), 0u) << names[1];
        EXPECT_EQ(ReadFile(dir.File(names[1])), old);
        EXPECT_EQ(ReadFile(Path()), GameInfosStream::Write(defaults_));
    }
}

TEST_F(SaveLoadSystemTest, IfTheUnreadableFileCannotBeMovedNothingIsWritten) {
    const Bytes old = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    WriteFile(Path(), old);
    SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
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
    EXPECT_EQ(SaveLoadSystem::ReadSaveFile(dir_.path()).status, Status::Malformed);  // a directory
    WriteFile(Path(), GameInfosStream::Write(defaults_));
    EXPECT_EQ(SaveLoadSystem::ReadSaveFile(Path()).status, Status::Ok);
}

}  // namespace
