/*
 * Update decides each frame whether the knight stands at a door he can use, and shows or hides the
 * plate to match. It reads the place from MenuManager and has PromptFor build the words. shownFor
 * and deviceChanges record what the text was last made for, so the string is not rebuilt every
 * frame.
 */
#include "game/menus/DoorPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuManager.h"
#include "game/services/BindingLabels.h"

const char* DoorPrompt::PlaceName(const std::string& place) {
    struct Named {
        const char* place;
        const char* name;
    };
    static constexpr Named kNames[] = {{"Shop", "Armory"},
                                       {"Pet", "Pet shop"},
                                       {"Battle", "Battle gate"},
                                       {"Skill", "Skill hall"},
                                       {"Trophy", "Trophy hall"}};
    for (const Named& n : kNames)
        if (place == n.place) return n.name;
    // A place missing from the table still gets a readable prompt.
    return "Door";
}

std::string DoorPrompt::PromptFor(const std::string& place) {
    const std::string key = BindingLabels::ForLast("Enter");
    const std::string name = PlaceName(place);
    // No label for the device used last means there is no key to name, so the wording points at
    // the button on screen.
    if (key.empty()) return name + ": tap the door button to enter";
    return name + ": press " + key + " to enter";
}

void DoorPrompt::Start() {
    if (plate) plate->SetActive(false);
}

void DoorPrompt::Update() {
    const MenuManager* menu = MenuManager::Instance;
    bool screenOpen = false;
    if (menu)
        for (const eng::GameObject* screen :
             {menu->imgPet, menu->imgShop, menu->imgSkill, menu->imgTrophy, menu->imgLevel})
            screenOpen = screenOpen || (screen && screen->activeSelf());
    // A missing menu counts as being at no door; a missing enterCover counts as uncovered.
    const bool atDoor =
        menu && !screenOpen && !menu->place.empty() && !(enterCover && enterCover->activeSelf());
    const std::string& place = atDoor ? menu->place : shownFor;
    if (atDoor && (place != shownFor || eng::InputDeviceChanges() != deviceChanges || !plate->activeSelf())) {
        if (text) text->SetText(PromptFor(place));
        shownFor = place;
        deviceChanges = eng::InputDeviceChanges();
    }
    // Forgetting the place makes the next arrival write its text again, even at the same door.
    if (!atDoor) shownFor.clear();
    if (plate && plate->activeSelf() != atDoor) plate->SetActive(atDoor);
}
