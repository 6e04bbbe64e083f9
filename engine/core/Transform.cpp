#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
// Every change of any transform takes the next number, so the highest along a chain grows with
// any change up it (a reparenting sets the moved object's values too).
std::uint64_t lastStamp = 0;
constexpr float kPi = 3.14159265358979f;
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
Vec3 DivScale(Vec3 a, Vec3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    stamp_ = ++lastStamp;
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q;
    stamp_ = ++lastStamp;
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    stamp_ = ++lastStamp;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat q) {
    const Transform* p = parent();
    SetLocalRotation(p ? p->rotation().Inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetLossyScale(Vec3 s) {
    const Transform* p = parent();
    SetLocalScale(p ? DivScale(s, p->lossyScale()) : s);
}

void Transform::Translate(Vec3 delta) {
    const Transform* p = parent();
    if (!p) {
        SetLocalPosition(localPosition_ + delta);
        return;
    }
    SetPosition(position() + delta);
}

void Transform::Rotate(float degreesZ) {
    if (degreesZ == 0) return;
    SetLocalRotation((localRotation_ * Quat::Euler(0, 0, degreesZ)).Normalized());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
    const Transform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vec2 WorldPlacement::Apply(Vec2 local) const {
    const Vec2 l{local.x * scale.x, local.y * scale.y};
    if (angleDeg == 0) return position + l;
    const float rad = angleDeg * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    return {position.x + l.x * cs - l.y * sn, position.y + l.x * sn + l.y * cs};
}

WorldPlacement Transform::placement() const {
    // Colliders, bodies and sprites ask for it several times a step, mostly of objects that did
    // not move: the answer is kept until something up the chain changes.
    std::uint64_t chain = stamp_;
    for (const Transform* c = parent(); c; c = c->parent()) chain = std::max(chain, c->stamp_);
    if (chain != placementStamp_) {
        placement_ = ComputePlacement();
        placementStamp_ = chain;
    }
    return placement_;
}

WorldPlacement Transform::ComputePlacement() const {
    WorldPlacement out;
    if (!parent()) {  // a root object: its own values are the placement, no chain to split
        out.position = {localPosition_.x, localPosition_.y};
        out.scale = {localScale_.x, localScale_.y};
        if (localRotation_ != Quat{}) out.angleDeg = localRotation_.EulerZ();
        return out;
    }
    // Carry the origin and the two axes up the chain, exactly as TransformPoint does.
    Vec3 origin{}, ax{1, 0, 0}, ay{0, 1, 0};
    float mirrorX = 1;
    for (const Transform* c = this; c; c = c->parent()) {
        const Quat q = c->localRotation_;
        const Vec3 s = c->localScale_;
        origin = c->localPosition_ + q * Vec3::Scale(s, origin);
        ax = q * Vec3::Scale(s, ax);
        ay = q * Vec3::Scale(s, ay);
        if (s.x < 0) mirrorX = -mirrorX;
    }
    out.position = {origin.x, origin.y};
    if (ax.y == 0 && ay.x == 0) {  // nothing turned: most objects, no trigonometry needed
        out.scale = {ax.x, ay.y};
        return out;
    }
    // Keep the x scale's sign as lossyScale gives it, so an unturned chain keeps its flips.
    const float lenX = std::sqrt(ax.x * ax.x + ax.y * ax.y);
    if (lenX < 1e-6f) {
        out.scale = {0, std::sqrt(ay.x * ay.x + ay.y * ay.y)};
        return out;
    }
    const float angle = std::atan2(mirrorX * ax.y, mirrorX * ax.x);
    const float cs = std::cos(angle), sn = std::sin(angle);
    out.scale = {mirrorX * lenX, -sn * ay.x + cs * ay.y};
    out.angleDeg = angle * 180.0f / kPi;
    return out;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* par = parent();
    Vec3 p = par ? par->InverseTransformPoint(world) : world;
    return DivScale(localRotation_.Inverse() * (p - localPosition_), localScale_);
}

}  // namespace eng
