#include "apps/castlewatch/HeadlessRun.h"

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundBank.h"

void UseHeadlessDrivers() {
    eng::SoundBank::SkipSynthesis();
    // The mixer's thread would only hold up the exit.
    eng::AudioDevice::Install(std::make_unique<eng::NullAudioDevice>());
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}
