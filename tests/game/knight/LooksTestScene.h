#pragma once
// The looks' and pets' scenes over a save folder of their own, with a hook that edits the
// profile once it has loaded (before anything that reads it starts): the level the game builds,
// or, for what no level holds, a scene of the tuning table, the profile and what a test adds.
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
#include "game/level/LevelData.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/LevelScene.h"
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
    // Only for what a level cannot hold (BuildLevel builds the real one): the table, the
    // profile and what `populate` adds.
    void Build(ProfileFn profile, Populate populate, int level = 1) {
        Make(
            [profile = std::move(profile), populate = std::move(populate)](eng::Scene& s) {
                s.CreateObject("Constants").AddComponent<Constants>();
                s.CreateObject("Profile").AddComponent<KnightInfosController>();
                if (profile) s.CreateObject("ProfileEdit").AddComponent<ProfileEdit>(profile);
                if (populate) populate(s);
            },
            level);
    }
    // Map level `level` as the game builds it (LevelScene, with no waves), the profile edited
    // by `profile` once loaded; then `populate` adds to it.
    void BuildLevel(ProfileFn profile, Populate populate = {}, int level = 1) {
        Make(
            [profile = std::move(profile), populate = std::move(populate), level](eng::Scene& s) {
                if (profile) s.CreateObject("ProfileEdit").AddComponent<ProfileEdit>(profile);
                LevelData data;
                data.level = level;
                LevelScene::Build(s, data);
                if (populate) populate(s);
            },
            level);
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
    void Make(Populate build, int level) {
        scene_.reset();
        scene_ = std::make_unique<eng::TestScene>(std::move(build), 1, level + 1, "Level");
        scene_->Frame();
    }

    std::unique_ptr<eng::TestScene> scene_;
    profile_test::TestSaveDir saveDir_;
};

}  // namespace looks_test
