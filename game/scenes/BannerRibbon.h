#pragma once
#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

// The ribbon behind the wave banner: the sequencer shows and hides only the text (a child of
// the ribbon), so the ribbon's picture follows the text's state each frame.
class BannerRibbon : public eng::Component {
public:
    eng::GameObject* text = nullptr;

    void LateUpdate() override;
};
