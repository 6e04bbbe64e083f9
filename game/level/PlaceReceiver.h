#pragma once
#include <string>

// Where the knight stands in the kingdom, as the gates and houses report it. The main menu
// implements this: it keeps the place for its enter button and hides the cover over that
// button (`btnDisable`) while the knight stands at a place. The menu sets Current in its
// Awake; the destructor clears it if it still points at the one destroyed. The scenery only
// talks to this, so it works (and reports nowhere) in scenes without a menu.
class PlaceReceiver {
public:
    static PlaceReceiver* Current;

    virtual ~PlaceReceiver();
    // The knight entered the trigger of the building named `place` ("Pet", "Shop", "Skill",
    // "Trophy", "Battle"): the menu's place becomes `place` and btnDisable hides.
    virtual void EnterPlace(const std::string& place) = 0;
    // The knight left it: the menu's place becomes "" and btnDisable shows again.
    virtual void LeavePlace() = 0;
};
