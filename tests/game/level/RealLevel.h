#pragma once
// A map level built by LevelScene::Build, as the game builds it, played through its on-screen
// buttons: scripted touches on the HUD's widgets, the ads stand-in of AdsSandbox (short loads
// and videos, a switchable network, no panels drawn) for the revive and the interstitial.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/UiSystem.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/LevelManager.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfos.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/LevelScene.h"
#include "tests/game/services/AdsSandbox.h"

namespace realtest {

using adstest::kVideoSeconds;

// A profile that owns every skill and boost, so all six cooldown buttons are on the HUD.
inline void SaveProfileWithEverySkill() {
    Constants table;
    table.Awake();
    GameInfos g = table.GetDefaultGameInfos();
    if (g.isSkillUnlockeds)
        for (std::size_t i = 0; i < g.isSkillUnlockeds->size(); ++i) (*g.isSkillUnlockeds)[i] = true;
    ASSERT_TRUE(SaveLoadSystem::SaveGame(g));
}

class RealLevel {
public:
    explicit RealLevel(int level = 1)
        : scene_([level](eng::Scene& s) { LevelScene::Build(s, level); }, 1, level + 1, "Level") {
        eng::InputQueue::Get().Clear();
        scene_.Frame();
    }
    ~RealLevel() {
        eng::InputQueue::Get().Clear();
        eng::Time::SetTimeScale(1);
    }

    eng::TestScene& scene() { return scene_; }
    KnightController& knight() const { return *KnightController::Instance; }
    LevelManager& level() const { return *LevelManager::Instance; }
    CastleController& castle() const { return *CastleController::Instance; }
    eng::UiSystem& ui() { return scene_.scene().GetSystem<eng::UiSystem>(); }

    eng::GameObject& Object(const std::string& name) { return scene_.Get(name); }
    bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
    eng::Button& Button(const std::string& name) {
        eng::Button* b = Object(name).GetComponent<eng::Button>();
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    std::string SpriteOf(const eng::Image* image) const { return image ? image->sprite().path() : ""; }
    eng::Vec2 CentreOf(const std::string& name) {
        return ui().ScreenCenterOf(*Object(name).GetComponent<eng::RectTransform>());
    }

    void Run(float seconds) { scene_.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    void Frames(int n) { scene_.RunFrames(n); }
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        return scene_.RunUntil(done, static_cast<int>(maxSeconds * 60));
    }
    // A finger on a HUD button (by its object name) and off again, then two frames.
    void Tap(const std::string& name) {
        eng::ScriptedInput::TapWidget(Button(name));
        Frames(2);
    }

    // He falls to one blow, wherever he stands.
    void KnightFalls() {
        knight().canBeHurted = true;
        knight().TakeDamage(1e6f);
    }
    void CastleFalls() { castle().takeDamage(castle().GetHealth() + castle().GetStartHealth()); }
    // The lose panel has laid out its buttons and offers the video.
    bool WaitForTheOffer() {
        return RunUntil([this] { return Shown("btnWatchAd"); },
                        LevelManager::kLostPanelDelay + LevelManager::kLoseButtonsDelay + 1);
    }
    // Watch pressed on the lose panel; the video runs until its reward.
    void WatchTheVideoToItsReward() {
        Tap("btnWatchAd");
        ASSERT_EQ(adstest::AdsSandbox::panel(), eng::ads::AdScreen::Panel::RewardedVideo);
        Run(kVideoSeconds + 0.1f);
    }
    // The video's close control.
    void CloseTheAd() {
        adstest::AdsSandbox::runtime().ClosePanel();
        Frames(2);
    }

private:
    eng::TestScene scene_;
};

}  // namespace realtest
