#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Image;
class Scene;
class Transform;
}  // namespace eng
class CastleController;

// Tells the player the castle is in danger wherever the camera is: its bars flash at each
// blow, an arrow at the screen's edge points to the side it is struck from (and to any foe
// attacking out of sight), and below a quarter of its health the bars pulse and a warning
// sounds. It only reads the battle; nothing of the rules depends on it.
class CastleWarnings : public eng::Component {
public:
    static constexpr float kFlashSeconds = 0.3f;
    // How long an edge arrow stays after the last blow from its side.
    static constexpr float kMarkerSeconds = 2.0f;
    static constexpr float kLowShare = 0.25f;
    // The warning sounds on crossing the quarter, then at most this often while blows land.
    static constexpr float kWarningRepeatSeconds = 4.0f;
    // Half the view's width in world units at 16:9.
    static constexpr float kViewHalfWidthPerHeight = 16.0f / 9.0f;

    // Scene content; anything unset is skipped.
    eng::Image* worldBar = nullptr;  // over the castle
    eng::Image* hudBar = nullptr;    // on the HUD, always in sight
    eng::GameObject* hudBarFrame = nullptr;
    eng::GameObject* markerLeft = nullptr;
    eng::GameObject* markerRight = nullptr;
    eng::Transform* camera = nullptr;
    float viewHalfHeight = 5.4f;

    // A foe as the warnings read it: its object, and whether it strikes now or has fallen.
    struct Foe {
        const eng::GameObject* object = nullptr;
        const bool* attacking = nullptr;
        const bool* dead = nullptr;
    };
    // Set by the scene's builder (LevelLinks), so the level includes nothing of the enemies:
    // lists the scene's foes at Start. Unset, no foe out of sight is marked.
    void (*findFoes)(eng::Scene& scene, std::vector<Foe>& foes) = nullptr;

    // Looks up the castle and the wave's enemies (they do not change during the level).
    void Start() override;
    void Update() override;

    // What the screen shows now (the casual player reads it).
    bool MarkerShown(int side) const;
    bool CastleLow() const { return low; }
    bool Flashing() const { return flash > 0; }
    int warningsPlayed() const { return warnings; }

private:
    void FindFoes();
    void Show(eng::GameObject* marker, bool on, float pulse);
    void Tint(float pulse);

    CastleController* castle = nullptr;
    std::vector<Foe> enemies;
    std::uint64_t foesSeenAt = 0;  // the scene's destroyed count when `enemies` was made
    int seenBlows = 0;
    float flash = 0;
    float sideTimer[2] = {0, 0};
    float sinceWarning = 0;
    float clock = 0;
    bool low = false;
    int warnings = 0;
};
