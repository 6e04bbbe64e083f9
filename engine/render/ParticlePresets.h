#pragma once
#include "engine/render/ParticleSystem.h"

namespace eng {

// Ready-made effects. Each takes its particle sprite from "Graphic/Effects/<name>" (heart-small,
// tear, smoke, sparkle) and falls back to a tinted disc when that art is absent.
namespace ParticlePresets {
ParticleSettings Hearts();     // hearts rising and fading around the emitter, looping
ParticleSettings Tears();      // drops thrown to the facing side, falling (mirror with x scale)
ParticleSettings Smoke();      // one puff of grey clouds that grow and fade (landing dust)
ParticleSettings Sparks();     // a quick burst of hot sparks (hits)
ParticleSettings Fireworks();  // coloured bursts high above the emitter, falling under gravity, looping
}  // namespace ParticlePresets

}  // namespace eng
