/*
 * Raises the object by speed times the frame's duration, which keeps the rise independent of the
 * frame rate.
 */
#include "game/knight/DeadEmotionController.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void DeadEmotionController::Update() { transform().Translate({0, speed * eng::Time::deltaTime(), 0}); }
