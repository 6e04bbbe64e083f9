/*
 * Builds sprite objects and rigs in a scene and works on the finished object trees. Both
 * SpriteObject forms create the object, place and scale it, then attach a renderer; they differ in
 * how the pivot is set. ShiftSorting and Part walk a tree recursively from the root they are
 * given.
 */
#include "game/scenes/ScenePieces.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "game/scenes/RigBuilder.h"
#include "game/scenes/RigSpriteRenderer.h"

namespace ScenePieces {

eng::GameObject& SpriteObject(eng::Scene& scene, std::string name, eng::GameObject* parent,
                              std::string_view path, eng::Vec3 localPosition, int sortingOrder, float scale) {
    eng::GameObject& g = scene.CreateObject(std::move(name), parent);
    g.transform().SetLocalPosition(localPosition);
    g.transform().SetLocalScale({scale, scale, 1});
    g.AddComponent<eng::SpriteRenderer>(eng::LoadSprite(path), sortingOrder);
    return g;
}

eng::GameObject& SpriteObject(eng::Scene& scene, std::string name, eng::GameObject* parent,
                              std::string_view path, eng::Vec3 localPosition, int sortingOrder, float scale,
                              eng::Vec2 pivotPx) {
    eng::GameObject& g = scene.CreateObject(std::move(name), parent);
    g.transform().SetLocalPosition(localPosition);
    g.transform().SetLocalScale({scale, scale, 1});
    eng::Sprite sprite = eng::LoadSprite(path);
    const eng::Vec2 size = sprite.size();
    // Turns top-left pixels into fractions with y pointing up: (50, 25) in a 200 by 100 picture
    // gives (0.25, 0.75). A sprite without size gets the centre, which avoids dividing by zero.
    const eng::Vec2 pivot = size.x > 0 && size.y > 0 ? eng::Vec2{pivotPx.x / size.x, 1 - pivotPx.y / size.y}
                                                     : eng::Vec2{0.5f, 0.5f};
    g.AddComponent<RigSpriteRenderer>(std::move(sprite), sortingOrder, pivot);
    return g;
}

// The shift is relative, so the parts keep their order among themselves, and a second call adds to
// the first.
void ShiftSorting(eng::GameObject& root, int delta) {
    for (auto& c : root.components())
        if (auto* r = dynamic_cast<eng::SpriteRenderer*>(c.get()))
            r->SetSortingOrder(r->sortingOrder() + delta);
    for (eng::GameObject* child : root.children()) ShiftSorting(*child, delta);
}

namespace {
eng::GameObject* FindBelow(eng::GameObject& root, std::string_view name) {
    // Depth first: with duplicate names, a match deep under an earlier child wins over a later
    // direct child.
    for (eng::GameObject* child : root.children()) {
        if (child->name() == name) return child;
        if (eng::GameObject* g = FindBelow(*child, name)) return g;
    }
    return nullptr;
}
}  // namespace

eng::GameObject& Rig(eng::Scene& scene, std::string_view rigName, eng::GameObject* parent) {
    return RigBuilder::Build(scene, rigName, parent);
}

eng::GameObject* Part(eng::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    return FindBelow(root, name);
}

}  // namespace ScenePieces
