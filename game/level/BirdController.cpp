/*
 * Flies a bird between two turning points, checking for a turn before each frame's move.
 */
#include "game/level/BirdController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void BirdController::Start() {
    desPosX = kTurnDistance;
    eng::Transform& t = transform();
    isDesRight = t.localScale().x > 0;
    eng::Vec3 p = t.position();
    p.y = eng::Random::Range(kMinHeight, kMaxHeight);
    t.SetPosition(p);
    if (anim) anim->SetBool("isFlying", true);
}

void BirdController::Update() {
    const float x = transform().position().x;
    // Each edge counts only while flying towards it. A bird that overshoots to 35.1 turns once,
    // and is then tested against -35, so it does not flip again on the next frame.
    if ((isDesRight && x >= desPosX) || (!isDesRight && x <= -desPosX)) TurnAround();
    Move();
}

void BirdController::TurnAround() {
    isDesRight = !isDesRight;
    eng::Vec3 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

void BirdController::Move() {
    const float step = speed * eng::Time::deltaTime();
    transform().Translate({isDesRight ? step : -step, 0, 0});
}
