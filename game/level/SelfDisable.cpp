#include "game/level/SelfDisable.h"

#include "engine/core/GameObject.h"

SelfDisable::SelfDisable() {
    ExposeMethod("HideItem", [this] { HideItem(); });
}

void SelfDisable::ActiveItem(float posX) {
    eng::GameObject& self = gameObject();
    // A hide still pending from the last drop (one the knight took early) must not cut this
    // one short.
    self.BeginNewUse();
    self.SetActive(true);
    const eng::Vec3 at = transform().position();
    transform().SetPosition({posX, kGroundY, at.z});
    Invoke("HideItem", disableDuration);
}

void SelfDisable::HideItem() { gameObject().SetActive(false); }
