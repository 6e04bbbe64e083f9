#pragma once
#include <string_view>

#include "engine/core/Math.h"

// The numbers the scenes are built from, in one place so the battle field, the kingdom and
// the art's checked scales stay in step. World units: 100 reference pixels = 1 unit; the camera
// shows 19.2 x 10.8 units and rests with its centre at y = 0.
namespace SceneValues {

// ---- Field ----
// The walking surface: 2 units above the bottom of the resting view.
inline constexpr float kGroundY = -3.4f;
// Half the width of the ground strip that carries the "Ground" collider.
inline constexpr float kGroundHalfWidth = 40.0f;
inline constexpr float kGroundThickness = 1.0f;
// Width of one tile of the tileable background strips (2400 px).
inline constexpr float kTileWidth = 24.0f;

// ---- Camera ----
inline constexpr float kCameraZ = -10.0f;
inline constexpr float kOrthographicSize = 5.4f;
inline constexpr float kLevelCameraXMax = 6.0f;
inline constexpr float kLevelCameraYMax = 2.0f;
inline constexpr float kKingdomCameraXMax = 14.0f;

// ---- Parallax: depth (z) of each layer and the catch-up rate. With smoothing 6 at 60 frames
// a second a layer follows the camera by z / 10 of its step, so the sky (z 10) stays put on
// screen, the far hills drift slowly and the ground (z 0) is the field itself.
inline constexpr float kParallaxSmoothing = 6.0f;
inline constexpr float kSkyZ = 10.0f;
inline constexpr float kCloudZ = 9.0f;
inline constexpr float kFarZ = 7.0f;
inline constexpr float kMidZ = 4.5f;
// Bottom edge of the far and mid hill strips (their pivots), 0.8 units under the ground line.
inline constexpr float kHillsBaseY = kGroundY - 0.8f;

// ---- Physics layers (collider layers, not sorting) ----
// Everything starts on the default layer, which meets every layer, triggers included.
inline constexpr int kDefaultLayer = 0;
// The solid parts of what drops for the knight (coins, the supply barrel): they land on the
// ground but pass through him, so a bump never shoves him. Their pickup triggers stay on the
// default layer, where his body meets them.
inline constexpr int kPickupsLayer = 1;
// The knight's body (and any solid character body).
inline constexpr int kCharactersLayer = 2;
struct LayerPair {
    int a, b;
};
// The pairs of layers that never meet; every other pair does. Drops pass through each other
// too: a coin resting on another would never touch the ground, and only a grounded coin can be
// picked up.
inline constexpr LayerPair kLayersApart[] = {{kPickupsLayer, kCharactersLayer},
                                             {kPickupsLayer, kPickupsLayer}};

// ---- Sorting: layers far apart so each rig keeps its own part orders inside its band ----
inline constexpr int kSkyOrder = -4000;
inline constexpr int kCloudOrder = -3900;
inline constexpr int kFarOrder = -3800;
inline constexpr int kMidOrder = -3700;
inline constexpr int kGroundOrder = -3600;
inline constexpr int kSceneryOrder = -3000;
inline constexpr int kCastleOrder = -2000;
inline constexpr int kPrincessOrder = -1900;
inline constexpr int kBuildingOrder = -2000;
inline constexpr int kPigOrder = -1500;
// Enemies of a wave: each later one drops 35 orders, so the band reaches far down.
inline constexpr int kEnemyOrder = 1000;
inline constexpr int kPetOrder = 2500;
inline constexpr int kKnightOrder = 3000;
inline constexpr int kEffectOrder = 4000;
inline constexpr int kDigitOrder = 5000;

// ---- Scales checked together with the art ----
inline constexpr float kCastleScale = 0.8f;
inline constexpr float kKnightScale = 0.55f;
inline constexpr float kEnemyScale = 0.6f;
inline constexpr float kRammerScale = 0.75f;
inline constexpr float kRiderScale = 0.7f;
inline constexpr float kTowerScale = 0.6f;
inline constexpr float kPrincessScale = 0.8f;
inline constexpr float kPigScale = 0.6f;
inline constexpr float kPetScale = 0.6f;
inline constexpr float kDigitScale = 0.5f;

// ---- Where things stand ----
// The knight's root above the ground (his soles are 0.54 units below it).
inline constexpr float kKnightRootLift = 0.54f;
inline constexpr float kKnightStartX = -2.5f;
inline constexpr float kKnightLimitX = 12.0f;
inline constexpr float kKingdomLimitX = 22.0f;
// An enemy's root above the ground (0.64 px*scale: sole = root + 64 px).
inline constexpr float kEnemyRootLift = 0.38f;
// The princess's root above the castle's root (the walkway plus her legs).
inline constexpr float kPrincessLift = 3.2f;
// Height from which parachutists come down.
inline constexpr float kParachuteY = 4.5f;
// The troopers on a siege tower stand this high above its root (620 px at scale 0.6).
inline constexpr float kTrooperLift = 3.72f;
inline constexpr float kPigY = kGroundY + 0.5f;

// ---- Pools: copies per tag. Each covers the most of its tag seen on show at once over every
// map level played by the bot on several seeds (in brackets), with half as many again to spare:
// a pool that comes round to an object still on show takes it away (a coin off the ground).
inline constexpr int kDigitPoolSize = 48;        // per digit (24; a campaign ran past 28)
inline constexpr int kSilverCoinPoolSize = 140;  // (91, level 75)
inline constexpr int kGoldenCoinPoolSize = 120;  // (76, level 75)
inline constexpr int kDiamondPoolSize = 16;      // (8)
inline constexpr int kEffectPoolSize = 12;       // hits, puffs, pickups (5 at most)
inline constexpr int kBloodPoolSize = 112;       // (42, level 40; a campaign ran past 64)
inline constexpr int kWoodDustPoolSize = 80;     // every blow on a tower raises one (52)
inline constexpr int kSkullPoolSize = 28;        // (18+ in a campaign, level 75)
inline constexpr int kSkillPoolSize = 4;         // (2)
inline constexpr int kProjectilePoolSize = 16;   // (6)

inline constexpr int kKingdomScene = 1;
inline constexpr int kFirstLevelScene = 2;
inline constexpr int kLevelCount = 75;

// The background theme of a scene: the kingdom's own, else one per stage of fifteen levels.
inline std::string_view BackgroundTheme(int level) {
    constexpr std::string_view kThemes[] = {"Stage1", "Stage2", "Stage3", "Stage4", "Stage5"};
    if (level <= 0) return "Kingdom";
    int stage = (level - 1) / 15;
    if (stage > 4) stage = 4;
    return kThemes[stage];
}

}  // namespace SceneValues
