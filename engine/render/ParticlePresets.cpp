/*
 * Fills in the settings for five effects and returns them by value, so callers can alter their
 * copy before handing it to a particle system. Fields not set here keep the ParticleSettings
 * defaults, among them playOnAwake, which starts the effect when its object is enabled. Sprites
 * are chosen last, since loaded art may replace the tints set before it.
 */
#include "engine/render/ParticlePresets.h"

#include <string>

#include "engine/render/SpriteStore.h"

namespace eng::ParticlePresets {
namespace {

std::vector<Sprite> Art(const char* name) {
    Sprite s = SpriteStore::Main().Load(std::string("Graphic/Effects/") + name);
    // An empty list, rather than a list holding an empty sprite, lets UseArt see that the art is
    // absent.
    if (s.empty()) return {};
    return {s};
}

// Coloured art keeps its own colours; the tints are for the plain disc that stands in for it.
void UseArt(ParticleSettings& s, const char* name) {
    s.sprites = Art(name);
    // Must run after the preset sets startColors, or the preset would overwrite the white.
    if (!s.sprites.empty()) s.startColors = {Color::White()};
}

}  // namespace

ParticleSettings Hearts() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.rateOverTime = 8;
    // At 8 per second and at most 2.2 seconds of life, about 18 hearts are alive at once, well
    // inside the pool.
    s.maxParticles = 40;
    s.startLifetime = {1.6f, 2.2f};
    s.startSpeed = {0.8f, 1.4f};
    s.startSize = {0.35f, 0.55f};
    s.startRotation = {-15, 15};
    s.directionDeg = 90;
    s.spreadDeg = 35;
    s.shapeSize = {1.2f, 0.3f};
    // Positive y points up, so this speeds the hearts' rise instead of pulling them down.
    s.gravity = {0, 0.15f};
    s.startColors = {{1, 0.3f, 0.45f, 1}, {1, 0.45f, 0.6f, 1}, {0.95f, 0.2f, 0.3f, 1}};
    s.colorOverLife = {{0, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.sizeOverLife = {{0, 0.4f}, {0.2f, 1}, {1, 1.1f}};
    s.sortingOrder = 50;
    UseArt(s, "heart-small");
    return s;
}

ParticleSettings Tears() {
    ParticleSettings s;
    s.duration = 0.5f;
    s.looping = true;
    s.rateOverTime = 14;
    s.maxParticles = 40;
    s.startLifetime = {0.7f, 1.0f};
    s.startSpeed = {1.5f, 2.4f};
    s.startSize = {0.12f, 0.2f};
    // With the spread of 15 the drops leave at 45 to 75 degrees, up and to the right; a negative x
    // scale mirrors that to 105 to 135.
    s.directionDeg = 60;
    s.spreadDeg = 15;
    s.gravity = {0, -9};
    s.startColors = {{0.45f, 0.75f, 1, 1}, {0.6f, 0.85f, 1, 1}};
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.75f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.sortingOrder = 50;
    UseArt(s, "tear");
    return s;
}

ParticleSettings Smoke() {
    ParticleSettings s;
    s.duration = 1;
    s.looping = false;
    s.rateOverTime = 0;
    // With no rate and no looping, this burst of 10 at time 0 is all that a run emits.
    s.bursts = {{0, 10, 1, 0}};
    s.maxParticles = 16;
    s.startLifetime = {0.5f, 0.8f};
    s.startSpeed = {0.6f, 1.4f};
    s.startSize = {0.3f, 0.5f};
    s.startRotation = {0, 360};
    s.angularVelocity = {-60, 60};
    s.directionDeg = 90;
    // Directions run from 10 to 170 degrees, so no cloud starts downward.
    s.spreadDeg = 80;
    s.drag = 2.5f;
    s.shapeSize = {0.6f, 0.05f};
    s.startColors = {{0.85f, 0.82f, 0.78f, 0.9f}, {0.7f, 0.68f, 0.65f, 0.9f}};
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.sizeOverLife = {{0, 0.6f}, {1, 1.8f}};
    s.sortingOrder = 40;
    UseArt(s, "smoke");
    return s;
}

ParticleSettings Sparks() {
    ParticleSettings s;
    s.duration = 0.5f;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, 14, 1, 0}};
    s.maxParticles = 24;
    s.startLifetime = {0.2f, 0.4f};
    s.startSpeed = {3, 6};
    s.startSize = {0.06f, 0.12f};
    s.directionDeg = 90;
    // A half-angle of 180 covers the full circle, whatever directionDeg says.
    s.spreadDeg = 180;
    s.gravity = {0, -6};
    s.drag = 3;
    s.startColors = {{1, 0.95f, 0.6f, 1}, {1, 0.75f, 0.25f, 1}, {1, 1, 1, 1}};
    // The last key multiplies the tint, so it cools as it fades: (1, 0.75, 0.25) ends at (1, 0.3,
    // 0.025) with alpha 0.
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {1, {1, 0.4f, 0.1f, 0}}};
    s.sizeOverLife = {{0, 1}, {1, 0.3f}};
    s.sortingOrder = 60;
    s.sprites = Art("sparkle");  // near white: the tints colour it
    return s;
}

ParticleSettings Fireworks() {
    ParticleSettings s;
    s.duration = 2.4f;
    s.looping = true;
    s.rateOverTime = 0;
    // Bursts come 0.6 seconds apart, and the cycle of 2.4 seconds puts the next one 0.6 after the
    // last, so the loop has no gap. Change the times and the duration together.
    s.bursts = {{0.0f, 45, 1, 0}, {0.6f, 45, 1, 0}, {1.2f, 45, 1, 0}, {1.8f, 45, 1, 0}};
    s.burstsShareOrigin = true;
    s.burstsShareColor = true;
    s.shapeSize = {8, 2.5f};
    // Particles live at most 1.4 seconds, so up to three bursts overlap: 135 particles, which fits
    // the pool.
    s.maxParticles = 240;
    s.startLifetime = {0.9f, 1.4f};
    s.startSpeed = {1.5f, 3.2f};
    s.startSize = {0.12f, 0.2f};
    s.directionDeg = 90;
    s.spreadDeg = 180;
    s.gravity = {0, -2.2f};
    s.drag = 1.2f;
    s.startColors = {{1, 0.35f, 0.35f, 1},
                     {1, 0.85f, 0.3f, 1},
                     {0.4f, 0.9f, 1, 1},
                     {0.6f, 1, 0.45f, 1},
                     {0.95f, 0.5f, 1, 1}};
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.sizeOverLife = {{0, 1.3f}, {1, 0.6f}};
    s.sortingOrder = 60;
    s.sprites = Art("sparkle");
    return s;
}

}  // namespace eng::ParticlePresets
