#pragma once
// A scene with the profile and whatever a look or pet test adds: the tuning table, the live
// profile over a save folder of its own, and a hook that edits the profile once it has loaded
// (before anything that reads it starts).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/time/Time.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"

namespace looks_test {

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

class ProfileSceneTest : public ::testing::Test {
public:
    using ProfileFn = std::function<void(KnightInfosController&)>;
    using Populate = std::function<void(eng::Scene&)>;

    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("cw-looks-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataDir_);
        SaveLoadSystem::SetDataDirectory(dataDir_.string());
    }
    void TearDown() override {
        scene_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Builds the scene (level 1 by default) and runs its first frame, where every Start runs.
    void Build(ProfileFn profile, Populate populate, int level = 1) {
        scene_.reset();
        scene_ = std::make_unique<eng::TestScene>(
            [profile = std::move(profile), populate = std::move(populate)](eng::Scene& s) {
                s.CreateObject("Constants").AddComponent<Constants>();
                s.CreateObject("Profile").AddComponent<KnightInfosController>();
                if (profile) s.CreateObject("ProfileEdit").AddComponent<ProfileEdit>(profile);
                if (populate) populate(s);
            },
            1, level + 1, "Level");
        scene_->Frame();
    }

    // Ends the scene early (before a render device it drew on goes away).
    void Close() { scene_.reset(); }

    void Frames(int n) { scene_->RunFrames(n); }
    void Seconds(float s) { scene_->RunSeconds(s); }
    template <class Pred>
    bool RunUntil(Pred p, int maxFrames = 60 * 60) {
        return scene_->RunUntil(p, maxFrames);
    }
    static float Time() { return eng::Time::time(); }
    eng::Scene& scene() const { return scene_->scene(); }
    KnightInfosController& Profile() const { return *KnightInfosController::Instance; }

private:
    std::unique_ptr<eng::TestScene> scene_;
    std::filesystem::path dataDir_;
};

}  // namespace looks_test
