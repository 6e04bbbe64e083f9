#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace eng {

struct FloatRange {
    float min = 0, max = 0;
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
};

struct ColorKey {
    float time;  // 0 at birth, 1 at death
    Color color;
};
struct SizeKey {
    float time;
    float size;
};

// Everything an emitter does; build one (or take a preset) and hand it to Configure.
struct ParticleSettings {
    float duration = 5;  // length of one cycle, seconds
    bool looping = true;
    bool playOnAwake = true;  // starts whenever the object is shown
    FloatRange startLifetime{1, 1};
    FloatRange startSpeed{2, 2};       // world units per second
    FloatRange startSize{0.3f, 0.3f};  // world units (sprite width)
    FloatRange startRotation{0, 0};    // degrees
    FloatRange angularVelocity{0, 0};  // degrees per second
    float directionDeg = 90;           // cone axis, counter-clockwise from +x; mirrored by a negative x scale
    float spreadDeg = 30;              // half-angle of the cone
    Vec2 gravity{0, 0};                // world units per second squared
    float drag = 0;                    // fraction of speed lost per second
    float rateOverTime = 10;           // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;
    Vec2 shapeSize{0, 0};            // particles start anywhere in this box around the emitter
    bool burstsShareOrigin = false;  // a burst picks one point of the box for all its particles
    std::vector<Color> startColors{Color::White()};  // one picked per particle
    bool burstsShareColor = false;                   // ... or one per burst
    std::vector<ColorKey> colorOverLife;             // multiplies the start colour; empty: unchanged
    std::vector<SizeKey> sizeOverLife;               // multiplies the start size; empty: unchanged
    bool worldSpace = true;                          // false: particles move along with the emitter
    int sortingOrder = 0;
    // Drawn after the world, among the screen canvases by sortingOrder, yet still placed
    // through the camera: an effect meant to be seen over a panel.
    bool overScreenCanvases = false;
    std::vector<Sprite> sprites;  // one picked per particle; none: a soft disc
};

// A particle emitter: rate and bursts, lifetime, speed in a cone, gravity, colour and size
// over life. Particles live in a pool of maxParticles made when configured; emission never
// allocates. Runs on game time, so pausing freezes it. Its random numbers are its own, so
// effects never shift the game's random sequence, and a fixed seed replays exactly.
class ParticleSystem : public Component, public Drawable {
public:
    ParticleSystem();
    explicit ParticleSystem(ParticleSettings settings);

    void Configure(ParticleSettings settings);
    const ParticleSettings& settings() const { return settings_; }
    void SetRandomSeed(std::uint32_t seed);

    // Starts (or resumes) emitting from the current cycle time.
    void Play();
    // From the beginning of a cycle, pool emptied.
    void Restart();
    // Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now (playing or not).
    void Emit(int count);
    // Advances by `dt` seconds: emission, then motion and ageing.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Playing or still has particles to show.
    bool isAlive() const { return isEmitting() || alive_ > 0; }
    int particleCount() const { return alive_; }
    // Where living particle `i` is (world space, or relative to the emitter if local).
    Vec2 particlePosition(int i) const { return pool_[i].position; }
    float time() const { return time_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Space drawSpace() const override { return settings_.overScreenCanvases ? Space::kScreen : Space::kWorld; }
    int drawOrder() const override { return settings_.sortingOrder; }
    float drawDepth() const override;
    bool drawVisible() const override { return alive_ > 0 && isActiveAndEnabled(); }
    void Draw(RenderDevice& device, const DrawContext& ctx) override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size, rotation, spin;
        Color color;
        std::uint16_t sprite;
    };
    float RandomUnit();
    float RandomIn(FloatRange r) { return r.min + (r.max - r.min) * RandomUnit(); }
    void EmitOne(Vec2 origin, Color color);
    void EmitSegment(float from, float to);
    Vec2 EmitterPosition() const;

    ParticleSettings settings_;
    std::vector<Particle> pool_;
    int alive_ = 0;
    std::uint32_t rng_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    double emittedThisCycle_ = 0;
    Sprite fallback_;
    bool attached_ = false;  // awoken on an object; before that the emitter sits at the origin
};

}  // namespace eng
