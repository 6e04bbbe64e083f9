#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Drawable.h"

namespace eng {

class Camera;

// Registrations shared by a scene's RenderWorld and its drawables and cameras, so that
// whichever goes first (scene teardown order is not ours to pick) leaves the other safe.
struct DrawList {
    struct Entry {
        Drawable* drawable;
        std::uint64_t sequence;
    };
    std::vector<Entry> drawables;
    std::vector<Camera*> cameras;
    std::uint64_t nextSequence = 0;
};

// The per-scene drawing service: keeps the draw list and draws the scene onto a device.
// Drawing allocates nothing once its buffers have grown to the scene's size.
class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene& scene);

    static RenderWorld& Of(Scene& scene) { return scene.GetSystem<RenderWorld>(); }

    // Clears to the main camera's background, draws world drawables through it, then
    // screen drawables. With no camera the world is skipped and the clear is black.
    void Draw(RenderDevice& device);

    Camera* mainCamera() const;
    const std::shared_ptr<DrawList>& list() const { return list_; }
    std::size_t drawableCount() const { return list_->drawables.size(); }
    // Room for `drawables` drawables before they wake, so a built scene whose hidden ones come
    // in later (pools, waves) grows no list while it plays.
    void Reserve(std::size_t drawables);
    // Draw order of the last Draw, world then screen (tests and tools).
    const std::vector<const Drawable*>& lastDrawOrder() const { return lastOrder_; }

private:
    struct Item {
        int order;
        float depth;
        std::uint64_t sequence;
        Drawable* drawable;
    };
    std::shared_ptr<DrawList> list_;
    std::vector<Item> world_, screen_;
    std::vector<const Drawable*> lastOrder_;
};

}  // namespace eng
