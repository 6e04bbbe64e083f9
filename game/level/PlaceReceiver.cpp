/*
 * Clears the shared receiver pointer when the receiver it names is destroyed.
 */
#include "game/level/PlaceReceiver.h"

PlaceReceiver* PlaceReceiver::Current = nullptr;

PlaceReceiver::~PlaceReceiver() {
    if (Current == this) Current = nullptr;
}
