#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

// One part of a character rig (content/Graphic/Rigs/<name>.json).
struct RigPart {
    std::string name;
    std::string sprite;       // resource path; empty for a group without a picture
    std::string parent;       // "root" or an earlier part's name
    eng::Vec2 localPosition;  // world units, y up, from the parent's pivot
    int sortingOrder = 0;
    float restRotationDeg = 0;    // counter-clockwise
    eng::Vec2 pivot{0.5f, 0.5f};  // fraction of the box, y from the bottom
    bool activeAtStart = true;
};

struct Rig {
    std::string name;
    std::string file;  // where it was read from, for messages
    float recommendedScale = 1;
    bool facesRight = false;     // artFaces
    std::vector<RigPart> parts;  // parents before children, otherwise in file order
};

// Turns a rig file into scene objects: one child object per part with a RigSpriteRenderer,
// placed at its joint with its rest rotation, so animation clips can key the parts by path.
class RigBuilder {
public:
    struct LoadResult {
        std::shared_ptr<const Rig> rig;
        std::string error;  // "<file>: <field>: <problem>" when rig is null
    };

    // Reads Graphic/Rigs/<rigName>.json under the sprite store's content folder (a name ending
    // in ".json" is taken as a path from there, or an absolute path). Cached: each file is
    // parsed once; a failure is cached too.
    static LoadResult Load(std::string_view rigName);
    // Parses rig text; `source` names it in errors.
    static LoadResult Parse(std::string_view text, std::string_view source);

    // Builds the rig under a new object named after it (child of `parent` if given), with the
    // rig's recommended scale as its local scale; returns that object. A rig that does not
    // load gives an empty object and one error in the log.
    static eng::GameObject& Build(eng::Scene& scene, std::string_view rigName,
                                  eng::GameObject* parent = nullptr);
    // Adds the parts of the rig to an existing object (its scale is left alone). False, with
    // the error logged, if the rig does not load.
    static bool BuildInto(eng::GameObject& root, std::string_view rigName);
    static bool BuildInto(eng::GameObject& root, const Rig& rig);

    // The part with this name anywhere under `root` (depth first), or nullptr.
    static eng::GameObject* FindPart(eng::GameObject& root, std::string_view partName);
    // Child-name path from the rig root to the part ("body/upperRightArm"), as clips use it;
    // empty if the rig has no such part.
    static std::string PartPath(const Rig& rig, std::string_view partName);

    // Rigs are read with the group objects their controllers need (no part moves):
    // knight: the sword part becomes `swords` (same joint) with one child per model, "sword1" ...
    //   "sword8", the first shown; wingFront and wingBack go under `wings` on the body.
    // siege-tower: `woods` (backWall, posts, brace, planks, platform, battlement), `circles`
    //   (circle1/2, flag), `spikes`, `wheels`, and `troopers` whose children trooper1/2 are empty
    //   markers for the archers (build the enemy-trooper rig into them).
    // enemy-rider: `alienMonster` (the mount* parts) and `skeletonWarrior` (skeletonBody and
    //   what hangs on it), each for its own animator.
    static constexpr int kSwordModels = 8;

    // Forgets cached rigs (tests that rewrite files).
    static void ClearCache();
};
