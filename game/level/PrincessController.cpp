/*
 * Paces a character between two points and plays her reactions to victory and defeat. Update waits
 * for runTime, walks her to the end of the range, then turns her round and sets a new wait. SetWin
 * and SetLost raise flags and start the animation; Update schedules the matching particle effect
 * once she is no longer running, and the isBringOut flags hold back the next run while they are
 * set.
 */
#include "game/level/PrincessController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

PrincessController::PrincessController() {
    ExposeMethod("ActiveHeartsPS", [this] { ActiveHeartsPS(); });
    ExposeMethod("ActiveTearsPS", [this] { ActiveTearsPS(); });
}

void PrincessController::Start() {
    anim = gameObject().GetComponent<eng::Animator>();
    isDesRight = true;
    isRunning = false;
    isBringOutHearts = false;
    isBringOutFlag = false;
    isHeartsPSActive = false;
    isTearsPSActive = false;
    desPosX = kHalfRange;
    // A point in game time, not a duration: if Start runs at 10 s, the first run begins at about
    // 14 to 15 s.
    runTime = eng::Time::time() + eng::Random::Range(4.0f, 5.0f);
}

void PrincessController::Update() {
    const float now = eng::Time::time();
    if (!isRunning) {
        if (isHeartsPSActive) {
            // Cleared before scheduling, so one win starts the effect once although this test
            // repeats on each standing frame.
            isHeartsPSActive = false;
            Invoke("ActiveHeartsPS", kEffectDelay);
            // Replaces the wait set by the last stop: hearts scheduled at 20 s hold the next run
            // until at least 25.75 s.
            runTime = now + kCelebrateSeconds;
        }
        if (isTearsPSActive) {
            isTearsPSActive = false;
            Invoke("ActiveTearsPS", kEffectDelay);
        }
        if (now >= runTime && !isBringOutHearts && !isBringOutFlag) {
            isRunning = true;
            Face(isDesRight);
            SetAnimBool("isRunning", true);
        }
    }
    // Not an else: a run begun just above takes its first step in this same frame.
    if (isRunning) {
        const float x = transform().position().x;
        // desPosX stays positive and is negated for the left end, so the turning points are 1.56
        // and -1.56.
        if (isDesRight ? x >= desPosX : x <= -desPosX) StopRunning();
        // Also in the stopping frame, already heading back, so she ends a step inside her range.
        Run();
    }
    CheckEndAnimation();
}

void PrincessController::Face(bool right) {
    eng::Vec3 s = transform().localScale();
    s.x = right ? 1.0f : -1.0f;
    transform().SetLocalScale(s);
}

void PrincessController::Run() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isDesRight ? step : -step, 0, 0});
}

void PrincessController::StopRunning() {
    isRunning = false;
    // The direction flips now, but Face is called only when the next run starts, so she looks the
    // old way through the pause.
    isDesRight = !isDesRight;
    SetAnimBool("isRunning", false);
    runTime = eng::Time::time() + eng::Random::Range(5.0f, 6.0f);
}

void PrincessController::SetWin() {
    isHeartsPSActive = true;
    isBringOutHearts = true;
    SetAnimBool("isBringOutHearts", true);
}

void PrincessController::SetLost() {
    isTearsPSActive = true;
    isBringOutFlag = true;
    SetAnimBool("isBringOutFlag", true);
}

void PrincessController::ResetValues() {
    // runTime is left as it was: if it passed while the flag was up, a standing princess sets off
    // in the next Update.
    isBringOutHearts = false;
    isBringOutFlag = false;
    isHeartsPSActive = false;
    isTearsPSActive = false;
    if (tearsPS) tearsPS->SetActive(false);
    SetAnimBool("isBringOutFlag", false);
}

void PrincessController::ActiveHeartsPS() {
    if (heartsPS) heartsPS->SetActive(true);
}

void PrincessController::DeactiveHeartsPS() {
    if (heartsPS) heartsPS->SetActive(false);
}

void PrincessController::ActiveTearsPS() {
    if (!tearsPS) return;
    eng::Vec3 s = tearsPS->transform().localScale();
    s.x = transform().localScale().x >= 0 ? 1.0f : -1.0f;
    tearsPS->transform().SetLocalScale(s);
    tearsPS->SetActive(true);
}

bool PrincessController::AnimationEnded(const char* state) const { return anim && anim->HasFinished(state); }

void PrincessController::CheckEndBringOutHearts() {
    if (AnimationEnded("BringOutHearts")) {
        // Pacing may resume from here, once runTime has passed as well.
        isBringOutHearts = false;
        SetAnimBool("isBringOutHearts", false);
    }
}

void PrincessController::CheckEndBringOutFlag() {
    // Only the animation lets go of the flag; the field keeps her standing until a revive.
    if (AnimationEnded("BringOutFlag")) SetAnimBool("isBringOutFlag", false);
}

void PrincessController::CheckEndAnimation() {
    CheckEndBringOutHearts();
    CheckEndBringOutFlag();
}

void PrincessController::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}
