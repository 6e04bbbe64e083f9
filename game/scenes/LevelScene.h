#pragma once
#include <string>

namespace eng {
class Scene;
}
class LevelData;

// Scene N + 1: map level N, built from content/levels/level-NN.json.
namespace LevelScene {

// Builds level `level` (1..75) into `scene`. A level file that does not load leaves the field
// without waves (its reason in the log and in `error` when given): the knight, the castle and
// the controls are there, nothing attacks.
void Build(eng::Scene& scene, int level, std::string* error = nullptr);
// The same from data already at hand (tests, tools).
void Build(eng::Scene& scene, const LevelData& data);

}  // namespace LevelScene
