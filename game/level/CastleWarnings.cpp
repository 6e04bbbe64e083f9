/*
 * Turns the castle's state into screen warnings by polling it each frame. Update runs down the
 * timers, compares the castle's blow count with the last one seen to detect new hits, refreshes
 * the edge timers for foes attacking outside the view, and finally draws markers and bars from
 * those timers and one shared pulse. The foe list holds raw pointers into the scene's objects, so
 * it is rebuilt whenever the scene's destroyed count has changed.
 */
#include "game/level/CastleWarnings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/level/CastleController.h"
#include "game/services/SoundManager.h"

namespace {

constexpr eng::Color kFlashColor{1.0f, 0.35f, 0.3f, 1};
// The far end of the low-health pulse; Tint blends between white and this.
constexpr eng::Color kLowColor{1.0f, 0.55f, 0.5f, 1};
// Twice a second: fast enough to catch the eye at the edge of sight.
constexpr float kPulseRate = 2.0f * 3.14159265f * 2.0f;

}  // namespace

void CastleWarnings::Start() {
    castle = CastleController::Instance;
    FindFoes();
    // Starts from the present count, so blows taken before this moment raise no flash.
    seenBlows = castle ? castle->BlowsTaken() : 0;
    Show(markerLeft, false, 0);
    Show(markerRight, false, 0);
}

void CastleWarnings::FindFoes() {
    eng::Scene& scene = gameObject().scene();
    foesSeenAt = scene.objectsDestroyed();
    enemies.clear();
    if (findFoes) findFoes(scene, enemies);
}

bool CastleWarnings::MarkerShown(int side) const {
    const eng::GameObject* m = side < 0 ? markerLeft : markerRight;
    return m && m->activeSelf();
}

void CastleWarnings::Show(eng::GameObject* marker, bool on, float pulse) {
    if (!marker) return;
    if (marker->activeSelf() != on) marker->SetActive(on);
    if (on) {
        const float s = 1.0f + 0.12f * pulse;
        marker->transform().SetLocalScale({s, s, 1});
    }
}

void CastleWarnings::Tint(float pulse) {
    eng::Color c = eng::Color::White();
    // A fresh blow's flash wins over the low-health pulse. When low, pulse 0 gives white and pulse
    // 1 gives kLowColor; halfway, green is 0.55 + 0.45 * 0.5 = 0.775.
    if (flash > 0)
        c = kFlashColor;
    else if (low)
        c = {1, kLowColor.g + (1 - kLowColor.g) * (1 - pulse), kLowColor.b + (1 - kLowColor.b) * (1 - pulse),
             1};
    if (worldBar) worldBar->SetColor(c);
    if (hudBar) hudBar->SetColor(c);
    if (hudBarFrame) {
        // Falls back to exactly 1 when health is no longer low, so the frame does not stay stuck
        // at a pulsed size.
        const float s = low ? 1.0f + 0.08f * pulse : 1.0f;
        hudBarFrame->transform().SetLocalScale({s, s, 1});
    }
}

void CastleWarnings::Update() {
    if (!castle) return;
    const float dt = eng::Time::deltaTime();
    clock += dt;
    sinceWarning += dt;
    flash = std::max(0.0f, flash - dt);
    for (float& t : sideTimer) t = std::max(0.0f, t - dt);

    const bool wasLow = low;
    const float share = castle->GetStartHealth() > 0 ? castle->GetHealth() / castle->GetStartHealth() : 0;
    // A fallen castle, at share 0, is not low, and neither is one at exactly a quarter.
    low = share > 0 && share < kLowShare;
    if (hudBar) hudBar->SetFillAmount(share);
    const int blows = castle->BlowsTaken();
    // Several blows within one frame make a single flash, and only the last one's side gets its
    // arrow.
    if (blows != seenBlows) {
        seenBlows = blows;
        flash = kFlashSeconds;
        if (castle->LastBlowSide() != 0) sideTimer[castle->LastBlowSide() < 0 ? 0 : 1] = kMarkerSeconds;
        // Sits inside the blow check, so a low castle that is not being struck stays silent.
        // Crossing the limit sounds at once, whatever the time since the last warning.
        if (low && (!wasLow || sinceWarning >= kWarningRepeatSeconds)) {
            SoundManager::Call(&SoundManager::PlayCastleWarningSound);
            sinceWarning = 0;
            ++warnings;
        }
    }

    // Foes at work out of sight, on either side of the view.
    if (camera) {
        // Pooled foes stay for the whole level, but a destroyed one must not be read again.
        if (gameObject().scene().objectsDestroyed() != foesSeenAt) FindFoes();
        const float cx = camera->position().x;
        // With a half height of 5.4 the view reaches 9.6 units to each side of the camera.
        const float half = viewHalfHeight * kViewHalfWidthPerHeight;
        for (const Foe& e : enemies) {
            if (!*e.attacking || *e.dead || !e.object->activeInHierarchy()) continue;
            const float x = e.object->transform().position().x;
            // Taking the larger value keeps a longer blow timer intact. A foe still attacking
            // renews its quarter second each frame, so the arrow does not flicker between frames.
            if (x < cx - half)
                sideTimer[0] = std::max(sideTimer[0], 0.25f);
            else if (x > cx + half)
                sideTimer[1] = std::max(sideTimer[1], 0.25f);
        }
    }
    // Maps the sine from -1..1 to 0..1, the range Show and Tint expect.
    const float pulse = 0.5f + 0.5f * std::sin(clock * kPulseRate);
    Show(markerLeft, sideTimer[0] > 0, pulse);
    Show(markerRight, sideTimer[1] > 0, pulse);
    Tint(pulse);
}
