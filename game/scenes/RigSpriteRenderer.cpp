#include "game/scenes/RigSpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteDraw.h"

namespace {

// 2D affine map: world = m * local + t, m column-major (a c; b d).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;
    eng::Vec2 t;
    eng::Vec2 Apply(eng::Vec2 v) const { return {a * v.x + c * v.y + t.x, b * v.x + d * v.y + t.y}; }
    eng::Vec2 Linear(eng::Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
};

Affine Local(const eng::Transform& tr) {
    const float rad = tr.localRotation().EulerZ() * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const eng::Vec3 s = tr.localScale();
    const eng::Vec3 p = tr.localPosition();
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, {p.x, p.y}};
}

Affine Compose(const Affine& parent, const Affine& child) {
    Affine r;
    r.a = parent.a * child.a + parent.c * child.b;
    r.b = parent.b * child.a + parent.d * child.b;
    r.c = parent.a * child.c + parent.c * child.d;
    r.d = parent.b * child.c + parent.d * child.d;
    r.t = parent.Apply(child.t);
    return r;
}

Affine World(const eng::GameObject& obj) {
    Affine m = Local(obj.transform());
    for (const eng::GameObject* p = obj.parent(); p; p = p->parent()) m = Compose(Local(p->transform()), m);
    return m;
}

}  // namespace

RigSpriteRenderer::Placement RigSpriteRenderer::ComputePlacement() const {
    const Affine m = World(gameObject());
    // Split the map into a rotation and signed axis scales: the y axis gives the angle, a
    // flipped x axis shows as a negative x scale.
    const eng::Vec2 ey{m.c, m.d};
    const float sy = std::sqrt(ey.x * ey.x + ey.y * ey.y);
    float angle = 0;
    float sx = 0;
    if (sy > 1e-6f) {
        angle = std::atan2(-ey.x, ey.y);
        sx = m.a * std::cos(angle) + m.b * std::sin(angle);
    } else {
        const float len = std::sqrt(m.a * m.a + m.b * m.b);
        angle = len > 1e-6f ? std::atan2(m.b, m.a) : 0;
        sx = len;
    }
    const eng::Sprite& s = sprite();
    const eng::Vec2 ws = s.worldSize();
    const eng::Vec2 own = s.pivot();
    // The picture is drawn about its own pivot; move that point so the rig's pivot is on the joint.
    const eng::Vec2 shift{(own.x - pivot_.x) * ws.x * (flipX() ? -1.0f : 1.0f),
                          (own.y - pivot_.y) * ws.y * (flipY() ? -1.0f : 1.0f)};
    const eng::Vec2 at = m.Apply(shift);
    return {at, {sx, sy}, angle * 180.0f / 3.14159265358979f};
}

void RigSpriteRenderer::Draw(eng::RenderDevice& device, const eng::DrawContext& ctx) {
    const Placement p = ComputePlacement();
    eng::DrawWorldSprite(device, ctx.camera, sprite(), p.position, p.scale, p.angleDeg, color(), flipX(),
                         flipY());
}
