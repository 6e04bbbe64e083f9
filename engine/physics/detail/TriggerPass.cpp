#include "engine/physics/detail/TriggerPass.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng::detail {

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    const Vec2 axes[4] = {{a.cosA, a.sinA}, {-a.sinA, a.cosA}, {b.cosA, b.sinA}, {-b.sinA, b.cosA}};
    const Vec2 d = b.center - a.center;
    for (const Vec2& n : axes) {
        const float ra = a.halfExtents.x * std::fabs(a.cosA * n.x + a.sinA * n.y) +
                         a.halfExtents.y * std::fabs(-a.sinA * n.x + a.cosA * n.y);
        const float rb = b.halfExtents.x * std::fabs(b.cosA * n.x + b.sinA * n.y) +
                         b.halfExtents.y * std::fabs(-b.sinA * n.x + b.cosA * n.y);
        if (std::fabs(Dot(d, n)) > ra + rb) return false;
    }
    return true;
}

bool BoxCircle(const ColliderShape& box, const ColliderShape& circle) {
    const Vec2 d = circle.center - box.center;
    const float lx = d.x * box.cosA + d.y * box.sinA;
    const float ly = -d.x * box.sinA + d.y * box.cosA;
    const float cx = std::clamp(lx, -box.halfExtents.x, box.halfExtents.x);
    const float cy = std::clamp(ly, -box.halfExtents.y, box.halfExtents.y);
    const float dx = lx - cx, dy = ly - cy;
    return dx * dx + dy * dy <= circle.radius * circle.radius;
}

std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

}  // namespace

bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    using K = ColliderShape::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        const Vec2 d = b.center - a.center;
        const float r = a.radius + b.radius;
        return Dot(d, d) <= r * r;
    }
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
    return a.kind == K::Box ? BoxCircle(a, b) : BoxCircle(b, a);
}

void TriggerPass::Run() {
    // Objects move little between steps, so last step's order is nearly right: refresh it and
    // finish with an insertion sort (linear when little changed). A changed set is sorted anew.
    bool sameSet = lastIds_.size() == proxies_.size();
    for (std::size_t i = 0; sameSet && i < proxies_.size(); ++i) sameSet = lastIds_[i] == proxies_[i].id;
    auto entry = [this](std::uint32_t i) {
        const TriggerProxy& p = proxies_[i];
        return SortEntry{p.aabb.min.x, p.aabb.max.x, p.aabb.min.y, p.aabb.max.y, i,
                         p.trigger,    p.layer,      p.group};
    };
    auto less = [](const SortEntry& l, const SortEntry& r) {
        return l.minX < r.minX || (l.minX == r.minX && l.index < r.index);
    };
    if (sameSet) {
        for (SortEntry& e : sorted_) e = entry(e.index);
        for (std::size_t i = 1; i < sorted_.size(); ++i) {
            const SortEntry e = sorted_[i];
            std::size_t j = i;
            for (; j > 0 && less(e, sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
            sorted_[j] = e;
        }
    } else {
        sorted_.clear();
        lastIds_.clear();
        for (std::uint32_t i = 0; i < proxies_.size(); ++i) {
            sorted_.push_back(entry(i));
            lastIds_.push_back(proxies_[i].id);
        }
        std::sort(sorted_.begin(), sorted_.end(), less);
    }

    current_.clear();
    const std::size_t n = sorted_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SortEntry& p = sorted_[i];
        for (std::size_t j = i + 1; j < n && sorted_[j].minX <= p.maxX; ++j) {
            const SortEntry& q = sorted_[j];
            if (p.minY > q.maxY || q.minY > p.maxY) continue;
            if ((!p.trigger && !q.trigger) || p.group == q.group) continue;
            if (layerMasks_ && !((layerMasks_[p.layer] >> q.layer) & 1u)) continue;
            const TriggerProxy& a = proxies_[p.index];
            const TriggerProxy& b = proxies_[q.index];
            if (!ShapesOverlap(a.shape, b.shape)) continue;
            current_.push_back(Key(a.id, b.id));
        }
    }
    // Last step's pairs are sorted and most of them hold, so this step's are looked up among a
    // table of them rather than sorted whole: only the few new ones are.
    FillTable();
    events_.clear();
    enters_.clear();
    stays_.clear();
    // Sized by the pair lists, so the split buffers grow only when those do.
    enters_.reserve(current_.capacity());
    stays_.reserve(current_.capacity());
    events_.reserve(current_.capacity() + previous_.capacity());
    auto event = [](TriggerEventKind k, std::uint64_t key) {
        return TriggerEvent{k, std::uint32_t(key >> 32), std::uint32_t(key & 0xffffffffu)};
    };
    // Every Exit first, then the Enters, then the Stays, in pair order within each kind: an
    // object walking from one zone straight into an overlapping one leaves the first before it
    // enters the second.
    for (const std::uint64_t key : previous_) {
        if (TableSlot* slot = Find(key)) {
            slot->held = true;
            stays_.push_back(key);
        } else {
            events_.push_back(event(TriggerEventKind::Exit, key));
        }
    }
    for (const std::uint64_t key : current_)
        if (!Find(key)->held) enters_.push_back(key);
    std::sort(enters_.begin(), enters_.end());
    for (const std::uint64_t key : enters_) events_.push_back(event(TriggerEventKind::Enter, key));
    for (const std::uint64_t key : stays_) events_.push_back(event(TriggerEventKind::Stay, key));
    current_.clear();
    std::merge(stays_.begin(), stays_.end(), enters_.begin(), enters_.end(), std::back_inserter(current_));
    previous_.swap(current_);
}

void TriggerPass::FillTable() {
    // At most half full; it grows to the busiest step so far and stays so. Slots of earlier
    // steps bear older stamps and count as empty.
    std::size_t size = std::max<std::size_t>(table_.size(), 16);
    while (size < 2 * current_.size()) size *= 2;
    if (size != table_.size()) {
        table_.resize(size);
        tableMask_ = size - 1;
    }
    ++tableStamp_;
    for (const std::uint64_t key : current_) {
        std::size_t i = Hash(key) & tableMask_;
        while (table_[i].stamp == tableStamp_) i = (i + 1) & tableMask_;
        table_[i] = {key, tableStamp_, false};
    }
}

TriggerPass::TableSlot* TriggerPass::Find(std::uint64_t key) {
    for (std::size_t i = Hash(key) & tableMask_; table_[i].stamp == tableStamp_; i = (i + 1) & tableMask_)
        if (table_[i].key == key) return &table_[i];
    return nullptr;
}

void TriggerPass::Reserve(std::size_t proxies) {
    proxies_.reserve(proxies);
    sorted_.reserve(proxies);
    lastIds_.reserve(proxies);
    // Overlaps outnumber colliders where a crowd piles up at the castle wall (every body,
    // blade and sight zone of the crowd touching the others): the busiest levels reach about
    // three pairs per collider.
    const std::size_t pairs = proxies * kPairsPerProxy;
    current_.reserve(pairs);
    previous_.reserve(pairs);
    enters_.reserve(pairs);
    stays_.reserve(pairs);
    events_.reserve(2 * pairs);
    // The table's room too; it is used only as far as the pairs of the busiest step so far need.
    std::size_t slots = 16;
    while (slots < 2 * pairs) slots *= 2;
    table_.reserve(slots);
}

void TriggerPass::ForgetPair(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t key = Key(a, b);
    const auto it = std::lower_bound(previous_.begin(), previous_.end(), key);
    if (it != previous_.end() && *it == key) previous_.erase(it);
}

void TriggerPass::Forget(std::uint32_t id) {
    std::erase_if(previous_,
                  [id](std::uint64_t k) { return std::uint32_t(k >> 32) == id || std::uint32_t(k) == id; });
}

}  // namespace eng::detail
