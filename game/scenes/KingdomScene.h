#pragma once

namespace eng {
class Scene;
}

// Scene 1: the kingdom, where the knight walks between the buildings that open the shops,
// the skill hall, the trophy hall and the stage map.
namespace KingdomScene {

void Build(eng::Scene& scene);

}  // namespace KingdomScene
