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
#include "tests/game/profile/ProfileSandbox.h"

namespace looks_test {

using profile_test::ProfileEdit;

class ProfileSceneTest : public ::testing::Test {
public:
    using ProfileFn = std::function<void(KnightInfosController&)>;
    using Populate = std::function<void(eng::Scene&)>;

    void SetUp() override { saveDir_.Use("cw-looks"); }
    void TearDown() override {
        scene_.reset();
        saveDir_.Remove();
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
    profile_test::TestSaveDir saveDir_;
};

}  // namespace looks_test
