#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"
#include "engine/core/SharedLibrary.h"

namespace eng {

namespace {
constexpr int kOneShotGroup = 1;

// What the device calls of SDL_mixer. The library (and the many decoders it links) is opened
// with the device, so a run that opens no sound device never loads it.
#define CW_MIXER_FUNCTIONS(X) \
    X(Mix_AllocateChannels)   \
    X(Mix_CloseAudio)         \
    X(Mix_FreeChunk)          \
    X(Mix_GroupChannels)      \
    X(Mix_GroupOldest)        \
    X(Mix_HaltChannel)        \
    X(Mix_LoadWAV_RW)         \
    X(Mix_OpenAudio)          \
    X(Mix_Pause)              \
    X(Mix_PlayChannel)        \
    X(Mix_Playing)            \
    X(Mix_QuerySpec)          \
    X(Mix_QuickLoad_RAW)      \
    X(Mix_RegisterEffect)     \
    X(Mix_ReserveChannels)    \
    X(Mix_Resume)             \
    X(Mix_SetPostMix)         \
    X(Mix_Volume)

struct MixerLibrary {
    CW_MIXER_FUNCTIONS(CW_LIBRARY_MEMBER)
};

const MixerLibrary* OpenMixerLibrary(std::string* error) {
    return SharedLibrary::Open<MixerLibrary>(
        "libSDL2_mixer-2.0.so.0",
        [](MixerLibrary& t) {
            return std::vector<SharedLibrary::Symbol>{CW_MIXER_FUNCTIONS(CW_LIBRARY_SYMBOL)};
        },
        error);
}

// Only a device that opened the library calls it.
const MixerLibrary& Mix() { return *OpenMixerLibrary(nullptr); }

// ALSA prints its own lines to stderr when there is no sound card, past SDL and past our
// log. SDL loads libasound at run time; it is the same library in the process, so its error
// handler is set here through the loader, without linking it. Our one warning says the rest.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
#ifdef __EMSCRIPTEN__
    return;  // the browser's sound has no ALSA, and dlopen would stop the page
#endif
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;  // no ALSA: nothing of it to hear
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&IgnoreAlsaError);
    // Kept loaded: the handler must outlive every later use of the library.
}

bool OpenMixer() {
    QuietAlsa();
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix().Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open() {
    std::string why;
    if (!SdlLibrary::Get(&why) || !OpenMixerLibrary(&why)) {
        Log::Warning("audio: " + why);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice());
    if (OpenMixer()) {
        if (d->Init()) return d;
        return nullptr;
    }
    const char* driver = Sdl().SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (driver && std::string(driver) == "dummy") {
        Log::Warning(std::string("audio: cannot open the dummy driver: ") + Sdl().SDL_GetError());
        return nullptr;
    }
    // Without a sound card SDL never picks the dummy driver by itself.
    Log::Warning(std::string("audio: no sound card (") + Sdl().SDL_GetError() +
                 "); mixing into the dummy driver");
    // Override: a plain hint loses against an SDL_AUDIODRIVER variable naming the failed driver.
    Sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (OpenMixer() && d->Init()) return d;
    Log::Warning(std::string("audio: dummy driver failed too: ") + Sdl().SDL_GetError());
    return nullptr;
}

bool MixerAudioDevice::Init() {
    Uint16 format = 0;
    int channels = 0;
    if (!Mix().Mix_QuerySpec(&frequency_, &format, &channels)) return false;
    s16_ = format == AUDIO_S16SYS;
    bytesPerFrame_ = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const char* driver = Sdl().SDL_GetCurrentAudioDriver();
    name_ = std::string("sdl2_mixer/") + (driver ? driver : "?");
    Mix().Mix_AllocateChannels(kChannels);
    Mix().Mix_ReserveChannels(kVoiceChannels);
    Mix().Mix_GroupChannels(kVoiceChannels, kChannels - 1, kOneShotGroup);
    Mix().Mix_SetPostMix(&MixerAudioDevice::MeasurePeak, this);
    return true;
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix().Mix_SetPostMix(nullptr, nullptr);
    Mix().Mix_HaltChannel(-1);
    Mix().Mix_CloseAudio();
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::CountBytes(int channel, void*, int len, void* self) {
    auto* d = static_cast<MixerAudioDevice*>(self);
    if (channel >= 0 && channel < kChannels)
        d->bytesMixed_[channel].fetch_add(std::uint64_t(len), std::memory_order_relaxed);
}

void MixerAudioDevice::MeasurePeak(void* self, std::uint8_t* stream, int len) {
    auto* d = static_cast<MixerAudioDevice*>(self);
    if (!d->s16_) return;
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    int peak = d->peak_.load(std::memory_order_relaxed);
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    d->peak_.store(peak, std::memory_order_relaxed);
}

float MixerAudioDevice::TakePeak() { return float(peak_.exchange(0)) / 32768.0f; }

namespace {
// A clip in the device's own format, with the chunk that plays it (the chunk only points at
// the samples, so both live and die together).
struct DeviceClip {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    ~DeviceClip() {
        if (chunk) Mix().Mix_FreeChunk(chunk);
    }
};
}  // namespace

void MixerAudioDevice::Prepare(const AudioClip& clip) {
    auto& prepared = clip.prepared();
    if ((prepared.device == this && prepared.data) || clip.empty()) return;
    if (!s16_) {
        // An unusual device format: let the mixer convert (slower, but rare).
        auto wav = clip.EncodeWav();
        Mix_Chunk* chunk = Mix().Mix_LoadWAV_RW(Sdl().SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
        if (!chunk) {
            Log::Error("audio: cannot hand clip " + clip.name() + " to the mixer: " + Sdl().SDL_GetError());
            return;
        }
        prepared.device = this;
        prepared.data =
            std::shared_ptr<void>(chunk, [](void* c) { Mix().Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        return;
    }
    // Resample by linear interpolation and copy to every channel: SDL's own converter is
    // several times slower, and the clips are band-limited at their own rate anyway.
    const auto& src = clip.samples();
    const int channels = bytesPerFrame_ / 2;
    const double step = double(clip.sampleRate()) / frequency_;
    const std::size_t frames = std::size_t(double(src.size()) / step);
    auto dc = std::make_shared<DeviceClip>();
    dc->pcm.resize(frames * std::size_t(channels));
    std::int16_t* out = dc->pcm.data();
    const std::size_t last = src.size() - 1;
    for (std::size_t f = 0; f < frames; ++f) {
        double pos = double(f) * step;
        std::size_t i = std::size_t(pos);
        float t = float(pos - double(i));
        float a = src[i], b = src[i < last ? i + 1 : last];
        float v = a + (b - a) * t;
        auto s16 = std::int16_t(v + (v >= 0 ? 0.5f : -0.5f));
        for (int c = 0; c < channels; ++c) *out++ = s16;
    }
    dc->chunk = Mix().Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(dc->pcm.data()), Uint32(dc->pcm.size() * 2));
    if (!dc->chunk) {
        Log::Error("audio: cannot hand clip " + clip.name() + " to the mixer: " + Sdl().SDL_GetError());
        return;
    }
    prepared.device = this;
    prepared.data = dc;
}

Mix_Chunk* MixerAudioDevice::ChunkOf(const AudioClip& clip) {
    Prepare(clip);
    auto& prepared = clip.prepared();
    if (prepared.device != this || !prepared.data) return nullptr;
    if (!s16_) return static_cast<Mix_Chunk*>(prepared.data.get());
    return static_cast<DeviceClip*>(prepared.data.get())->chunk;
}

void MixerAudioDevice::Start(const AudioClip& clip, int channel, bool loop, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    bytesMixed_[channel].store(0);
    lengths_[channel] = double(chunk->alen) / (double(bytesPerFrame_) * frequency_);
    loops_[channel] = loop;
    // Effects are dropped when a channel stops, so the position counter is registered per
    // play. Only voices get one: registering allocates, and one-shots need no position.
    if (channel < kVoiceChannels)
        Mix().Mix_RegisterEffect(channel, &MixerAudioDevice::CountBytes, nullptr, this);
    Mix().Mix_Volume(channel, int(std::lround(volume * MIX_MAX_VOLUME)));
    if (Mix().Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Error("audio: cannot play clip " + clip.name() + ": " + Sdl().SDL_GetError());
}

void MixerAudioDevice::Halt(int channel) { Mix().Mix_HaltChannel(channel); }

int MixerAudioDevice::OldestOneShot() const {
    int c = Mix().Mix_GroupOldest(kOneShotGroup);
    return c >= 0 ? c : kVoiceChannels;
}

bool MixerAudioDevice::IsPlaying(int channel) const {
    return channel >= 0 && channel < kChannels && Mix().Mix_Playing(channel) != 0;
}

void MixerAudioDevice::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < kChannels)
        Mix().Mix_Volume(channel, int(std::lround(volume * MIX_MAX_VOLUME)));
}

float MixerAudioDevice::volume(int channel) const {
    if (channel < 0 || channel >= kChannels) return 0;
    return float(Mix().Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

double MixerAudioDevice::Position(int channel) const {
    if (!IsPlaying(channel)) return 0;
    double t = double(bytesMixed_[channel].load()) / (double(bytesPerFrame_) * frequency_);
    return loops_[channel] && lengths_[channel] > 0 ? std::fmod(t, lengths_[channel]) : t;
}

void MixerAudioDevice::SetPaused(bool paused) {
    if (paused)
        Mix().Mix_Pause(-1);
    else
        Mix().Mix_Resume(-1);
}

}  // namespace eng
