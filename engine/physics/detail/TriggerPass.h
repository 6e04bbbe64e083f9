#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds2D.h"
#include "engine/physics/Collider2D.h"

namespace eng::detail {

// Exact overlap of two world shapes (touching counts).
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);

struct TriggerProxy {
    ColliderShape shape;
    Bounds2D aabb;
    std::uint32_t id = 0;         // stable while the collider is registered
    const void* group = nullptr;  // proxies of one group never pair (one object or one body)
    bool trigger = false;
    std::uint8_t layer = 0;
};

enum class TriggerEventKind : std::uint8_t { Enter, Stay, Exit };
struct TriggerEvent {
    TriggerEventKind kind;
    std::uint32_t a, b;  // ids, a < b
};

// The overlap pass behind trigger contacts. Each step the caller refills proxies() with the
// colliders that take part, then Run() finds the overlapping pairs (sort and sweep on x, exact
// test after) and diffs them with the previous step's pairs into events(). Buffers are kept
// between steps, so a steady scene allocates nothing.
class TriggerPass {
public:
    std::vector<TriggerProxy>& proxies() { return proxies_; }
    void Run();
    // The layers each layer meets (one bit per layer, 32 entries), or nullptr for all. The
    // table must outlive the pass.
    void SetLayerMasks(const std::uint32_t* masks) { layerMasks_ = masks; }
    // This step's events: every Exit, then every Enter, then every Stay (pair order within each).
    const std::vector<TriggerEvent>& events() const { return events_; }
    // Drops the pairs of a collider that went away, with no Exit.
    void Forget(std::uint32_t id);
    // Drops one pair, with no Exit.
    void ForgetPair(std::uint32_t a, std::uint32_t b);
    std::size_t pairCount() const { return previous_.size(); }
    // Room for `proxies` proxies and kPairsPerProxy times as many pairs, so a scene whose
    // hidden colliders wake later (pooled objects, the next wave) does not grow the lists
    // mid-play.
    void Reserve(std::size_t proxies);
    static constexpr std::size_t kPairsPerProxy = 8;

private:
    // The sweep reads only these, packed, so the inner loop stays in cache.
    struct SortEntry {
        float minX, maxX, minY, maxY;
        std::uint32_t index;
        bool trigger;
        std::uint8_t layer;
        const void* group;
    };
    const std::uint32_t* layerMasks_ = nullptr;
    std::vector<TriggerProxy> proxies_;
    std::vector<SortEntry> sorted_;       // by minX, kept from step to step
    std::vector<std::uint32_t> lastIds_;  // ids of last step's proxies, by index
    std::vector<std::uint64_t> current_;
    std::vector<std::uint64_t> previous_;
    std::vector<TriggerEvent> events_;  // Exits, then Enters, then Stays
    std::vector<std::uint64_t> enters_, stays_;
    // This step's pairs by key, open addressing; a slot counts while it bears this step's stamp,
    // so the table is never cleared.
    struct TableSlot {
        std::uint64_t key = 0;
        std::uint64_t stamp = 0;
        bool held = false;  // the pair was there last step too
    };
    static std::size_t Hash(std::uint64_t key) { return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 40); }
    void FillTable();
    TableSlot* Find(std::uint64_t key);
    std::vector<TableSlot> table_;
    std::size_t tableMask_ = 0;
    std::uint64_t tableStamp_ = 0;
};

}  // namespace eng::detail
