/*
 * Only colliders tagged "Player" count: entering reports `place` to the current receiver and opens
 * the gate, leaving reports the departure and closes it.
 */
#include "game/level/GatesController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/level/PlaceReceiver.h"

void GatesController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    if (PlaceReceiver::Current) PlaceReceiver::Current->EnterPlace(place);
    SetOpen(true);
}

void GatesController::OnTriggerExit2D(eng::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    if (PlaceReceiver::Current) PlaceReceiver::Current->LeavePlace();
    SetOpen(false);
}

// Both signs follow one flag in opposite ways, so a call never leaves both showing.
void GatesController::SetOpen(bool open) {
    if (anim) anim->SetBool("isOpen", open);
    if (signOpen) signOpen->SetActive(open);
    if (signClose) signClose->SetActive(!open);
}
