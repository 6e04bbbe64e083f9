/*
 * Runs a pig from one side of the field to the other and triggers one drop on the way. ActivePig
 * and NotifyWin set the start, the end and the drop point; Update moves the pig, begins the drop
 * once it passes that point and hides it at the end. The sign of desPosX carries the direction,
 * and winDrop decides whether the delayed DropItem releases the barrel or the firework.
 */
#include "game/level/PigController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/level/BarrelController.h"
#include "game/level/FireworkController.h"
#include "game/services/SoundManager.h"

namespace {

// Where a run starts and ends. The supply run enters just off screen; the victory run starts
// closer in, so the firework goes up soon, before the pig reaches the castle.
constexpr float kSupplyStartX = 18.0f;
constexpr float kVictoryStartX = 13.0f;
constexpr float kRunEndX = 21.0f;
constexpr float kDropX = 3.0f;

}  // namespace

PigController::PigController() {
    ExposeMethod("DropItem", [this] { DropItem(); });
    ExposeMethod("StopDropping", [this] { StopDropping(); });
}

void PigController::Start() {
    // Fetched before the early return, because a pig already on its run needs the animator for its
    // drop too.
    anim = gameObject().GetComponent<eng::Animator>();
    // A hidden pig gets its Start only on the frame after it is first shown; the run that
    // showed it (the victory run above all) stands.
    if (isActive) return;
    winDrop = false;
    hasDropped = false;
    ActivePig();
}

void PigController::Place(float x, float scaleX) {
    const eng::Vec3 at = transform().position();
    transform().SetPosition({x, posY, at.z});
    eng::Vec3 s = transform().localScale();
    s.x = scaleX;
    transform().SetLocalScale(s);
}

void PigController::ActivePig() {
    if (isActive) return;
    gameObject().SetActive(true);
    if (dummyBarrel) dummyBarrel->SetActive(true);
    if (eng::Random::Value() > 0.5f) {
        Place(kSupplyStartX, 1.0f);
        desPosX = -kRunEndX;
        // The drop lies past the middle: entering at 18 and heading left, the pig drops at -3,
        // after 21 units.
        dropPosX = -kDropX;
    } else {
        Place(-kSupplyStartX, -1.0f);
        desPosX = kRunEndX;
        dropPosX = kDropX;
    }
    isActive = true;
    hasDropped = false;
}

void PigController::NotifyWin() {
    gameObject().SetActive(true);
    if (dummyBarrel) dummyBarrel->SetActive(false);
    if (fireWork) fireWork->SetActive(true);
    if (eng::Random::Value() > 0.5f) {
        Place(kVictoryStartX, 1.0f);
        desPosX = -kRunEndX;
        // Here the drop point is on the near side: from 13 heading left it is reached at 3, after
        // 10 units.
        dropPosX = kDropX;
    } else {
        Place(-kVictoryStartX, -1.0f);
        desPosX = kRunEndX;
        dropPosX = -kDropX;
    }
    isActive = true;
    hasDropped = false;
    winDrop = true;
}

void PigController::Update() {
    if (!isActive) return;
    const float step = speed * eng::Time::deltaTime();
    bool ended;
    if (desPosX < 0) {
        transform().Translate({-step, 0, 0});
        const float x = transform().position().x;
        if (x <= dropPosX && !hasDropped) StartDroppingItem();
        ended = x <= desPosX;
    } else {
        transform().Translate({step, 0, 0});
        const float x = transform().position().x;
        if (x >= dropPosX && !hasDropped) StartDroppingItem();
        ended = x >= desPosX;
    }
    if (ended) {
        // Clearing this lets the next ActivePig through.
        isActive = false;
        gameObject().SetActive(false);
    }
}

void PigController::StartDroppingItem() {
    // Set at once, since Update compares x with the drop point again on each later frame of the
    // run.
    hasDropped = true;
    SetDropping(true);
    SoundManager::Call(&SoundManager::PlayPigScreamSound);
    // The pig keeps moving during the delay: at speed 6, 0.2 s carries it about 1.2 units past the
    // drop point.
    Invoke("DropItem", kDropDelay);
    Invoke("StopDropping", kDropDelay);
}

void PigController::DropItem() {
    if (winDrop) {
        if (fireWork)
            if (auto* fw = fireWork->GetComponent<FireworkController>()) fw->ActiveFirework();
        return;
    }
    // The falling barrel gets the carried one's transform before the carried one is hidden.
    if (barrel && dummyBarrel)
        if (auto* b = barrel->GetComponent<BarrelController>()) b->ActiveBarrel(dummyBarrel->transform());
    if (dummyBarrel) dummyBarrel->SetActive(false);
}

void PigController::StopDropping() { SetDropping(false); }

void PigController::SetDropping(bool on) {
    if (anim) anim->SetBool("isDropping", on);
}
