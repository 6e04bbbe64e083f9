#pragma once
// Pieces for tests that run the live profile: a scratch folder, a save folder named after the
// running test, a save counter, and a hook that edits the profile once it has loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "tests/support/TempDir.h"

namespace profile_test {

using test_support::TempDir;

// <temp>/<prefix>-<pid>-<running test's name>, made the profile's data directory by Use();
// removed by Remove() or with the object. Starts empty even if an old run left it behind.
class TestSaveDir {
public:
    TestSaveDir() = default;
    ~TestSaveDir() { Remove(); }
    TestSaveDir(const TestSaveDir&) = delete;
    TestSaveDir& operator=(const TestSaveDir&) = delete;

    void Use(std::string_view prefix) {
        Remove();
        path_ = std::filesystem::temp_directory_path() /
                (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
        SaveLoadSystem::SetDataDirectory(path_.string());
    }
    void Remove() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        path_.clear();
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Counts the profile's saves into *saves: every save ends in one rename over the old file.
// Undo with SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps()).
inline void CountSaves(int* saves) {
    SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
    auto rename = ops.rename;
    ops.rename = [rename, saves](const char* from, const char* to) {
        ++*saves;
        return rename(from, to);
    };
    SaveLoadSystem::SetFileOps(ops);
}

// A count kept by CountSaves, once every queued save has reached the disk.
inline int Flushed(const int& saves) {
    SaveLoadSystem::FlushSaves();
    return saves;
}

// Edits the loaded profile: after the profile's Start, before everyone else's.
class ProfileEdit : public eng::Component {
public:
    explicit ProfileEdit(std::function<void(KnightInfosController&)> fn) : fn_(std::move(fn)) {
        SetExecutionOrder(KnightInfosController::kExecutionOrder + 1);
    }
    void Start() override {
        if (!fn_ || !KnightInfosController::Instance) return;
        fn_(*KnightInfosController::Instance);
        KnightInfosController::Instance->GetInfos();
    }

private:
    std::function<void(KnightInfosController&)> fn_;
};

}  // namespace profile_test
