#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

// Dresses the knight: each body part shows the sprite of the helmet, armor, gloves or boots the
// profile has on. An item name is the lower-case key ("helmet2"); item 0 ("helmet0", ...) is
// the bare part. The equipment shops call the loaders directly when an item is put on or off.
//
// Each item also decides a few neighbouring parts: the armor dresses the upper arms, the gloves
// the hands (glove 4 shares the hands of glove 2), the boots the thighs (boots 0 to 2 share one).
class SkinLoader : public eng::Component {
public:
    static SkinLoader* Instance;

    static constexpr std::string_view HELMETS_PATH = "Graphic/Characters/Knight/Helmets/";
    static constexpr std::string_view ARMORS_PATH = "Graphic/Characters/Knight/Armors/";
    static constexpr std::string_view ARMS_PATH = "Graphic/Characters/Knight/Gloves/";
    static constexpr std::string_view BOOTS_PATH = "Graphic/Characters/Knight/Boots/";

    ~SkinLoader() override;
    void Awake() override;
    // Dresses from the profile, which has started by then (its execution order is lower).
    void Start() override;

    // Dresses the knight from the profile's helmet, armor, glove and boot; "N.A" is item 0.
    void LoadSkin();
    // One item each, by its name ("helmet3"; upper case is taken as well). A name that does not
    // end in its item number is no item and changes nothing; an item without art leaves its
    // parts blank.
    void LoadHead(std::string_view helmet);
    void LoadBody(std::string_view armor);
    void LoadArms(std::string_view glove);
    void LoadLegs(std::string_view boot);

    // Fills the parts not yet set with the objects of the same names anywhere below `root`.
    void FindParts(eng::GameObject& root);

    // ---- Body parts (scene objects with a sprite renderer) ----
    eng::GameObject* head = nullptr;
    eng::GameObject* body = nullptr;
    eng::GameObject* upperLeftArm = nullptr;
    eng::GameObject* upperRightArm = nullptr;
    eng::GameObject* lowerLeftArm = nullptr;
    eng::GameObject* lowerRightArm = nullptr;
    eng::GameObject* leftHand = nullptr;
    eng::GameObject* rightHand = nullptr;
    eng::GameObject* upperLeftLeg = nullptr;
    eng::GameObject* upperRightLeg = nullptr;
    eng::GameObject* lowerLeftLeg = nullptr;
    eng::GameObject* lowerRightLeg = nullptr;

    // The item names last put on.
    std::string helmet;
    std::string armor;
    std::string glove;
    std::string boot;

    // The name an equipped key is drawn with: "HELMET2" gives "helmet2", "N.A" gives
    // `bareItem` ("helmet0").
    static std::string ItemName(std::string_view key, std::string_view bareItem);
};
