#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/profile/SaveLoadSystem.h"

namespace eng {
class GameObject;
class Scene;
class Text;
}  // namespace eng

// A strip on screen that tells the player, in every scene, what the log
// alone would hide: that progress could not be saved (the next save tries again, and the
// strip goes once one works), or that the save file is there but cannot be read (the game
// plays on a new profile and never writes over it; the strip stays for the whole scene).
//
// It reads only counters and flags each frame; texts change only when a save finishes.
class SaveNotice : public eng::Component {
public:
    // Above every screen and panel, so no menu hides it.
    static constexpr int kSortingOrder = 90;

    enum class Message { None, NotSaved, Unreadable };

    // Where the strip goes: clear of what each kind of scene shows. In a battle, under the
    // knight's bars, away from the buttons and the fighting; in the kingdom and the loading
    // screen, in the band below the menu screens, between the move and the enter buttons.
    enum class Place { UnderBars, BottomBand };
    // The notice's own canvas in `scene`, hidden until there is something to say.
    static SaveNotice& Build(eng::Scene& scene, Place place);

    SaveNotice();
    void Start() override;
    void Update() override;

    Message message() const { return message_; }
    // The strip's two lines (empty while it is hidden).
    const eng::Text* headline() const { return headline_; }
    const eng::Text* detail() const { return detail_; }

private:
    void Take(const SaveLoadSystem::SaveReport& report);
    void Refresh();
    void Show(Message m);

    eng::GameObject* strip_ = nullptr;
    eng::Text* headline_ = nullptr;
    eng::Text* detail_ = nullptr;
    Message message_ = Message::None;
    // Read once when the scene has no profile to ask (the loading screen).
    std::string unreadableWithoutProfile_;
    std::uint64_t seenSaves_ = 0;
    bool lastSaveOk_ = true;
};
