/*
 * Only colliders tagged "Player" count: entering reports `place` to the current receiver and opens
 * up, leaving reports the departure and closes again.
 */
#include "game/level/HouseController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/level/PlaceReceiver.h"

void HouseController::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    if (PlaceReceiver::Current) PlaceReceiver::Current->EnterPlace(place);
    SetOpen(true);
}

void HouseController::OnTriggerExit2D(eng::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    if (PlaceReceiver::Current) PlaceReceiver::Current->LeavePlace();
    SetOpen(false);
}

// Sets both pairs on each call; until the first trigger, the scene's own settings show.
void HouseController::SetOpen(bool open) {
    if (doorOpen) doorOpen->SetActive(open);
    if (signOpen) signOpen->SetActive(open);
    if (doorClose) doorClose->SetActive(!open);
    if (signClose) signClose->SetActive(!open);
}
