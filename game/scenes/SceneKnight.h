#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class KnightController;

// The knight and what goes with him in every playable scene.
namespace SceneCommon {

// The knight from his rig, with body, colliders, animators, effects and spawn points.
KnightController& Knight(eng::Scene& scene, float x, float limitPosX);

// The mood icons over the knight (children named by mood, and the dead icon), returned as
// their parent.
eng::GameObject& Emotions(eng::Scene& scene, KnightController& knight);
// The six pets in shop order (HECKY, MOUSE, GECKO, TURTY, GORI, GORIG) under one parent, all
// hidden: the one the profile takes along is shown by the pets' controller.
eng::GameObject& Pets(eng::Scene& scene, KnightController& knight, float x);

}  // namespace SceneCommon
