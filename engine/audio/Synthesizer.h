#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// Renders recipes to mono 16-bit PCM. Pure and deterministic: the same recipe and rate give
// the same samples on every run (noise comes from the recipe's own seed).
class Synthesizer {
public:
    static constexpr int kDefaultRate = 22050;

    explicit Synthesizer(int sampleRate = kDefaultRate) : rate_(sampleRate) {}
    int sampleRate() const { return rate_; }

    std::vector<std::int16_t> Render(const SoundRecipe& recipe) const;

    // Length in seconds the rendered clip will have (loops: exactly one loop).
    double Length(const SoundRecipe& recipe) const;

private:
    int rate_;
};

}  // namespace eng
