/*
 * Turns the item keys of the profile into sprite paths and puts the sprites on the knight's body
 * parts. LoadSkin reads the four keys, ItemName makes a lower-case name of each, and the loaders
 * check that name, record it and build the file names that Dress loads. The part pointers have to
 * be filled before that, by the scene or by FindParts, because Dress passes over a null part
 * silently.
 */
#include "game/knight/SkinLoader.h"

#include <cctype>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "game/profile/KnightInfosController.h"

SkinLoader* SkinLoader::Instance = nullptr;

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for a negative char value
// other than EOF.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The item number is the name's last character; -1 when the name does not end in a digit.
int ItemNumber(std::string_view name) {
    // Calling back() on an empty view is undefined, so the empty name leaves first.
    if (name.empty()) return -1;
    const unsigned char last = static_cast<unsigned char>(name.back());
    // One digit is read, so item numbers run from 0 to 9: "helmet2" gives 2, and "helmet12" would
    // give 2 as well.
    return std::isdigit(last) ? last - '0' : -1;
}

// A missing picture leaves the part blank rather than showing the last item.
void Dress(std::initializer_list<eng::GameObject*> parts, std::string_view folder, std::string_view file) {
    // The folder constants end in a slash, so plain joining gives the path, such as
    // "Graphic/Characters/Knight/Helmets/helmet2".
    std::string path(folder);
    path += file;
    const eng::Sprite sprite = eng::LoadSprite(path);
    for (eng::GameObject* part : parts) {
        if (!part) continue;
        if (auto* renderer = part->GetComponent<eng::SpriteRenderer>()) renderer->SetSprite(sprite);
    }
}

// Searches depth first: a child's whole subtree comes before its next sibling, so with duplicate
// names the first in that order wins. The root's own name is not compared.
eng::GameObject* FindBelow(eng::GameObject& root, std::string_view name) {
    for (eng::GameObject* child : root.children()) {
        if (child->name() == name) return child;
        if (eng::GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

SkinLoader::~SkinLoader() {
    // The check keeps a loader that is destroyed late from clearing the pointer of a newer one.
    if (Instance == this) Instance = nullptr;
}

void SkinLoader::Awake() { Instance = this; }

void SkinLoader::Start() { LoadSkin(); }

std::string SkinLoader::ItemName(std::string_view key, std::string_view bareItem) {
    // The match is exact. A key such as "n.a" would pass through Lower and then be refused by the
    // loaders, as it ends in no digit.
    return key == "N.A" ? std::string(bareItem) : Lower(key);
}

void SkinLoader::LoadSkin() {
    const KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    LoadHead(ItemName(profile->helmet, "helmet0"));
    LoadBody(ItemName(profile->armor, "armor0"));
    LoadArms(ItemName(profile->glove, "glove0"));
    LoadLegs(ItemName(profile->boot, "boot0"));
}

void SkinLoader::LoadHead(std::string_view name) {
    // Refusing before the assignment keeps the recorded name in step with the sprites shown.
    if (ItemNumber(name) < 0) return;
    helmet = Lower(name);
    Dress({head}, HELMETS_PATH, helmet);
}

void SkinLoader::LoadBody(std::string_view name) {
    const int n = ItemNumber(name);
    if (n < 0) return;
    armor = Lower(name);
    Dress({body}, ARMORS_PATH, armor);
    // "armor2" puts "armor2" on the body and the one picture "upper_arm2" on both upper arms.
    Dress({upperLeftArm, upperRightArm}, ARMORS_PATH, "upper_arm" + std::to_string(n));
}

void SkinLoader::LoadArms(std::string_view name) {
    const int n = ItemNumber(name);
    if (n < 0) return;
    glove = Lower(name);
    // Glove 4 has no hands of its own.
    const int hands = n == 4 ? 2 : n;
    Dress({leftHand}, ARMS_PATH, "left_hand" + std::to_string(hands));
    Dress({rightHand}, ARMS_PATH, "right_hand" + std::to_string(hands));
    // The forearms use the glove's own name, so "glove4" shows its own picture here while the
    // hands come from "left_hand2" and "right_hand2".
    Dress({lowerLeftArm, lowerRightArm}, ARMS_PATH, glove);
}

void SkinLoader::LoadLegs(std::string_view name) {
    const int n = ItemNumber(name);
    if (n < 0) return;
    boot = Lower(name);
    // Only the heavier boots come with thigh armour.
    const int thighs = n >= 3 ? n : 0;
    // "boot2" gives "upper_leg0" with "boot2" below it; "boot3" gives "upper_leg3" with "boot3".
    Dress({upperLeftLeg, upperRightLeg}, BOOTS_PATH, "upper_leg" + std::to_string(thighs));
    Dress({lowerLeftLeg, lowerRightLeg}, BOOTS_PATH, boot);
}

void SkinLoader::FindParts(eng::GameObject& root) {
    // Holds the address of a member pointer, so the loop below can write the object it finds into
    // the field.
    struct Slot {
        const char* name;
        eng::GameObject** field;
    };
    const Slot slots[] = {{"head", &head},
                          {"body", &body},
                          {"upperLeftArm", &upperLeftArm},
                          {"upperRightArm", &upperRightArm},
                          {"lowerLeftArm", &lowerLeftArm},
                          {"lowerRightArm", &lowerRightArm},
                          {"leftHand", &leftHand},
                          {"rightHand", &rightHand},
                          {"upperLeftLeg", &upperLeftLeg},
                          {"upperRightLeg", &upperRightLeg},
                          {"lowerLeftLeg", &lowerLeftLeg},
                          {"lowerRightLeg", &lowerRightLeg}};
    // A part that is already set is kept. One that is not found stays null, and a later call looks
    // for it again.
    for (const Slot& s : slots)
        if (!*s.field) *s.field = FindBelow(root, s.name);
}
