/*
 * Runs a particle emitter on a fixed pool whose first alive_ entries are the living particles.
 * Each Update passes the frame time to Simulate, which ages and moves the living, then emits for
 * the stretch of cycle time just passed; Draw evaluates the colour and size curves from each
 * particle's age. Configure sets the limits the other methods rely on and empties the pool. Random
 * draws come from one stream, so adding, removing or reordering them changes what a given seed
 * produces.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/SpriteStore.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// Each new system gets its own stream; the same creation order gives the same streams.
std::uint32_t NextDefaultSeed() {
    static std::uint32_t counter = 0;
    // The counter starts at 1 and the multiplier is odd, so the seed is nonzero until the counter
    // wraps; xorshift cannot leave a zero state.
    return 0x9E3779B9u * ++counter;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Keys must be in ascending time. Before the first and after the last key the end colour holds;
// between two keys the colour is interpolated linearly.
Color Evaluate(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const ColorKey &a = keys[i - 1], &b = keys[i];
            float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
            return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                    a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
        }
    }
    return keys.back().color;
}

// Works like the colour version, with 1 for no keys. Keys {0, 0.6} and {1, 1.8} give 1.2 at t =
// 0.5.
float Evaluate(const std::vector<SizeKey>& keys, float t) {
    if (keys.empty()) return 1;
    if (t <= keys.front().time) return keys.front().size;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const SizeKey &a = keys[i - 1], &b = keys[i];
            float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
            return a.size + (b.size - a.size) * f;
        }
    }
    return keys.back().size;
}

}  // namespace

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSettings{}) {}

ParticleSystem::ParticleSystem(ParticleSettings settings) : rng_(NextDefaultSeed()) {
    Configure(std::move(settings));
}

void ParticleSystem::Configure(ParticleSettings settings) {
    settings_ = std::move(settings);
    // Simulate's loop subtracts a duration per cycle, so a zero here would keep it from ending.
    settings_.duration = std::max(settings_.duration, 0.01f);
    settings_.maxParticles = std::max(settings_.maxParticles, 0);
    // Emission picks from colors.size() - 1, which would wrap around on an empty list.
    if (settings_.startColors.empty()) settings_.startColors.push_back(Color::White());
    // Living particles are dropped, as their sprite indices may not fit the new list. The playing
    // flags stay as they were.
    pool_.assign(static_cast<std::size_t>(settings_.maxParticles), Particle{});
    alive_ = 0;
    time_ = 0;
    emittedThisCycle_ = 0;
    fallback_ = SpriteStore::Main().BuiltIn("disc");
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) { rng_ = seed ? seed : 0x1234567u; }

float ParticleSystem::RandomUnit() {
    // xorshift32: small, fast and the same everywhere.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    if (!playing_ || !emitting_) {
        // A finished one-shot rests at time_ == duration and starts over; a stopped system resumes
        // where it was in its cycle.
        if (!emitting_ && time_ >= settings_.duration) {
            time_ = 0;
            emittedThisCycle_ = 0;
        }
        playing_ = emitting_ = true;
    }
}

void ParticleSystem::Restart() {
    Clear();
    time_ = 0;
    emittedThisCycle_ = 0;
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { alive_ = 0; }

Vec2 ParticleSystem::EmitterPosition() const {
    // There may be no object to ask for a transform before Awake, so the origin serves.
    if (!attached_) return {};
    Vec3 p = transform().position();
    return {p.x, p.y};
}

void ParticleSystem::EmitOne(Vec2 origin, Color color) {
    // A full pool drops the new particle; no living one is replaced.
    if (alive_ >= static_cast<int>(pool_.size())) return;
    Particle& p = pool_[alive_++];
    float angle = settings_.directionDeg + settings_.spreadDeg * (2 * RandomUnit() - 1);
    // Mirrors the direction across the vertical axis: 60 degrees becomes 120.
    if (attached_ && transform().lossyScale().x < 0) angle = 180 - angle;
    float rad = angle * 3.14159265358979f / 180.0f;
    float speed = RandomIn(settings_.startSpeed);
    p.velocity = {std::cos(rad) * speed, std::sin(rad) * speed};
    p.position = origin;
    p.age = 0;
    // Draw divides age by lifetime, so this must stay above zero.
    p.lifetime = std::max(RandomIn(settings_.startLifetime), 0.001f);
    p.size = RandomIn(settings_.startSize);
    p.rotation = RandomIn(settings_.startRotation);
    p.spin = RandomIn(settings_.angularVelocity);
    p.color = color;
    std::size_t n = settings_.sprites.size();
    // The minimum guards against the product rounding up to n. With one sprite or none, no random
    // number is drawn.
    p.sprite = n > 1 ? static_cast<std::uint16_t>(std::min<std::size_t>(RandomUnit() * n, n - 1)) : 0;
}

void ParticleSystem::Emit(int count) {
    // In local space positions stay relative to the emitter, and Draw adds its position later.
    Vec2 base = settings_.worldSpace ? EmitterPosition() : Vec2{};
    const auto& colors = settings_.startColors;
    for (int i = 0; i < count; ++i) {
        Vec2 origin = base + Vec2{settings_.shapeSize.x * (RandomUnit() - 0.5f),
                                  settings_.shapeSize.y * (RandomUnit() - 0.5f)};
        Color c = colors[std::min<std::size_t>(RandomUnit() * colors.size(), colors.size() - 1)];
        EmitOne(origin, c);
    }
}

void ParticleSystem::EmitSegment(float from, float to) {
    // Counts from the cycle's start, so fractions carry over between steps: at 8 per second, to =
    // 0.1 gives 0, 0.2 gives 1 and 0.3 gives 2. The small addition absorbs rounding in the summed
    // time.
    double target = std::floor(static_cast<double>(settings_.rateOverTime) * to + 1e-4);
    int byRate = static_cast<int>(target - emittedThisCycle_);
    if (byRate > 0) {
        Emit(byRate);
        emittedThisCycle_ = target;
    }
    for (const ParticleBurst& b : settings_.bursts) {
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
            float at = b.time + c * b.interval;
            // The half-open range makes a burst on the border of two steps fire once. One at or
            // past the duration does not fire.
            if (at < from || at >= to) continue;
            if (!settings_.burstsShareOrigin && !settings_.burstsShareColor) {
                Emit(b.count);
                continue;
            }
            Vec2 base = settings_.worldSpace ? EmitterPosition() : Vec2{};
            Vec2 shared = base + Vec2{settings_.shapeSize.x * (RandomUnit() - 0.5f),
                                      settings_.shapeSize.y * (RandomUnit() - 0.5f)};
            const auto& colors = settings_.startColors;
            Color sharedColor =
                colors[std::min<std::size_t>(RandomUnit() * colors.size(), colors.size() - 1)];
            for (int i = 0; i < b.count; ++i) {
                Vec2 o = settings_.burstsShareOrigin
                             ? shared
                             : base + Vec2{settings_.shapeSize.x * (RandomUnit() - 0.5f),
                                           settings_.shapeSize.y * (RandomUnit() - 0.5f)};
                Color col =
                    settings_.burstsShareColor
                        ? sharedColor
                        : colors[std::min<std::size_t>(RandomUnit() * colors.size(), colors.size() - 1)];
                EmitOne(o, col);
            }
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Vec2 g = settings_.gravity;
    // Clamped so that a long step stops a particle instead of reversing it. Drag 2.5 over 0.1
    // seconds keeps 0.75 of the speed.
    const float keep = std::max(0.0f, 1 - settings_.drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap, and `i` stays put because that one has not
            // been updated yet. Pool order is therefore not birth order.
            p = pool_[--alive_];
            continue;
        }
        p.velocity = (p.velocity + g * dt) * keep;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    // Emission follows motion, so new particles are first drawn at age 0 at their starting point.
    if (!playing_ || !emitting_) return;
    float remaining = dt;
    // Splits a step at cycle ends. With duration 1, time_ 0.9 and dt 0.3, it emits for 0.9 to 1,
    // then for 0 to 0.2 of the next cycle.
    while (remaining > 0) {
        float end = time_ + remaining;
        if (end < settings_.duration) {
            EmitSegment(time_, end);
            time_ = end;
            break;
        }
        EmitSegment(time_, settings_.duration);
        remaining = end - settings_.duration;
        if (!settings_.looping) {
            time_ = settings_.duration;
            // playing_ stays true; isAlive() then holds only until the last particle dies.
            emitting_ = false;
            break;
        }
        time_ = 0;
        // Must be reset along with time_, or the next cycle would emit nothing by rate until it
        // passed the old count.
        emittedThisCycle_ = 0;
    }
}

void ParticleSystem::Awake() {
    attached_ = true;
    RegisterDrawable(scene());
}

void ParticleSystem::OnEnable() {
    if (settings_.playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
    // Nothing is left to show on re-enabling; without playOnAwake the system then waits for Play
    // or Restart.
    Clear();
    playing_ = emitting_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

float ParticleSystem::drawDepth() const { return transform().position().z; }

void ParticleSystem::Draw(RenderDevice& device, const DrawContext& ctx) {
    Vec2 offset = settings_.worldSpace ? Vec2{} : EmitterPosition();
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = pool_[i];
        const Sprite& s = settings_.sprites.empty() || settings_.sprites[p.sprite].empty()
                              ? fallback_
                              : settings_.sprites[p.sprite];
        float ws = s.worldSize().x;
        // Avoids dividing by a zero width below.
        if (ws <= 0) continue;
        float t = p.age / p.lifetime;
        // Turns the wanted width in world units into a sprite scale: size 0.5 on a sprite 0.25
        // wide gives 2. Height follows by the same factor.
        float k = p.size * Evaluate(settings_.sizeOverLife, t) / ws;
        Color c = Multiply(p.color, Evaluate(settings_.colorOverLife, t));
        DrawWorldSprite(device, ctx.camera, s, p.position + offset, {k, k}, p.rotation, c);
    }
}

}  // namespace eng
