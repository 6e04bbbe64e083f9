#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

namespace {
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }
Vec3 DivScale(Vec3 a, Vec3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++version_;
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q;
    ++version_;
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    ++version_;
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

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* par = parent();
    Vec3 p = par ? par->InverseTransformPoint(world) : world;
    return DivScale(localRotation_.Inverse() * (p - localPosition_), localScale_);
}

}  // namespace eng
