/*
 * Moves each digit upward by frame time until its timer deactivates it, while enabling and
 * disabling keep a packed table of up to 96 active digits.
 */
#include "game/level/NumberController.h"

#include <array>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace {

std::array<NumberController*, 96> shown{};
std::size_t shownCount = 0;

}  // namespace

NumberController::NumberController() {
    ExposeMethod("Deactive", [this] { Deactive(); });
}

NumberController::~NumberController() { Forget(); }

std::span<NumberController* const> NumberController::Shown() { return {shown.data(), shownCount}; }

void NumberController::OnEnable() {
    Forget();
    if (shownCount < shown.size()) shown[shownCount++] = this;
}

void NumberController::OnDisable() { Forget(); }

void NumberController::Forget() {
    for (std::size_t i = 0; i < shownCount; ++i)
        if (shown[i] == this) {
            // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves
            // C, B.
            shown[i] = shown[--shownCount];
            return;
        }
}

void NumberController::OnObjectSpawn() {
    speed = kRiseSpeed;
    // The name must match the one exposed in the constructor.
    Invoke("Deactive", kShowSeconds);
}

void NumberController::Update() { transform().Translate({0, speed * eng::Time::deltaTime(), 0}); }

void NumberController::Deactive() { gameObject().SetActive(false); }
