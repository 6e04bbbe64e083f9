#pragma once
#include "engine/core/Component.h"

namespace eng {
class Image;
}

// The first scene: makes sure a save file exists (a new player's profile when there is none),
// then loads the kingdom with the progress bar.
class LoadingScreen : public eng::Component {
public:
    static constexpr float kMenuDelay = 0.5f;
    static constexpr int kKingdomScene = 1;

    LoadingScreen();
    void Start() override;
    // What Start does first: a new player's save when there is none. A game opened straight on
    // another scene does it itself.
    static void MakeSureOfSave();
    // Scheduled by name ("LoadMenu").
    void LoadMenu();

    eng::Image* imgLoadBar = nullptr;
};
