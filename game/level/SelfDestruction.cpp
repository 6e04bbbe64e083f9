#include "game/level/SelfDestruction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

SelfDestruction::SelfDestruction() {
    ExposeMethod("DestroySelf", [this] { DestroySelf(); });
}

SelfDestruction::SelfDestruction(float aliveTime_) : SelfDestruction() { aliveTime = aliveTime_; }

// Runs even if the object is hidden meanwhile, like a timed destroy should.
void SelfDestruction::Start() { Invoke("DestroySelf", aliveTime); }

void SelfDestruction::DestroySelf() { scene().Destroy(gameObject()); }
