/*
 * Turns sound recipes into clips held by name, and gives a silent clip where a recipe is broken or
 * missing. A directory load parses the recipes in order, takes samples from the disk cache or
 * renders them, then stores each result through Put. The cache file name carries a hash of
 * whatever determines the samples, so a changed recipe misses its old file. The process-wide bank
 * is built on the first call to Shared, which reads the two settings below at that moment.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/audio/AudioDevice.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/StdCompat.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Both settings must be in place before the first Shared call; a later change has no effect on the
// bank already built.
bool skipShared = false;
std::string sharedCacheDir;

// Bumped whenever the synthesizer's output changes for the same recipe.
constexpr std::uint32_t kSynthVersion = 1;

// Hashes the recipe's raw bytes, then the sample rate and synthesizer version, so even a
// whitespace edit gives a new key. Numbers go in low byte first by shifting, which makes the key
// independent of the machine's byte order.
std::uint64_t RecipeKey(std::string_view text, int sampleRate) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        for (int i = 0; i < 8; ++i) h = (h ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
    };
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    mix(static_cast<std::uint64_t>(sampleRate));
    mix(kSynthVersion);
    return h;
}

// Sixteen hex digits and the terminator fill the buffer exactly. With dir "cache", clip "hit" and
// key 255 the path is "cache/hit-00000000000000ff.pcm".
std::string CachePath(const std::string& dir, const std::string& clip, std::uint64_t key) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return dir + "/" + clip + "-" + hex + ".pcm";
}

// A cached clip is its raw samples; a file of the wrong size is ignored and rendered over.
bool ReadCached(const std::string& path, std::vector<std::int16_t>& out) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A missing file shows up as an error here. An odd size cannot be whole 16-bit samples, and
    // the 64 MiB cap bounds the allocation below.
    if (ec || size == 0 || size % 2 || size > (64u << 20)) return false;
    std::ifstream in(path, std::ios::binary);
    out.resize(static_cast<std::size_t>(size / 2));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    return static_cast<bool>(in);
}

void WriteCached(const std::string& dir, const std::string& path, const std::vector<std::int16_t>& samples) {
    // A cache: made again when missing, so a failed write is no loss, and not worth a flush.
    std::string error;
    if (!SafeFile::MakeDirectories(dir, 0700, error)) return;
    SafeFile::Options options;
    options.sync = false;
    SafeFile::Write(path, {reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size() * 2}, error,
                    options);
}

}  // namespace

// Replacing a name destroys its previous clip, so pointers and references obtained earlier for
// that name become invalid.
AudioClip& SoundBank::Put(const std::string& name, std::vector<std::int16_t> samples) {
    auto& slot = clips_[name];
    slot = std::make_unique<AudioClip>(name, synth_.sampleRate(), std::move(samples));
    return *slot;
}

std::optional<SoundRecipe> SoundBank::Prepare(const std::string& file, std::string_view json,
                                              std::string* error) {
    const std::string stem = fs::path(file).stem().string();
    std::string problem;
    auto recipe = SoundRecipe::Parse(json, problem);
    // The name must equal the file stem: "hit.json" declaring clip "boom" is refused, and it is
    // "hit" that becomes silent.
    if (recipe && recipe->clip != stem)
        problem = "clip: \"" + recipe->clip + "\" must match the file name \"" + stem + "\"", recipe.reset();
    if (!recipe) {
        std::string line = file + ": " + problem;
        Log::Error("audio: " + line + " (clip " + stem + " stays silent)");
        if (error) *error = line;
        // The empty clip makes later lookups succeed quietly, so the problem is not logged again
        // by Get. It also replaces a working clip of the same name.
        Put(stem, {});
    }
    return recipe;
}

// Renders on the calling thread and bypasses the disk cache.
bool SoundBank::AddRecipe(const std::string& file, std::string_view json, std::string* error) {
    auto recipe = Prepare(file, json, error);
    if (recipe) Put(recipe->clip, synth_.Render(*recipe));
    return recipe.has_value();
}

SoundBank::BuildReport SoundBank::LoadDirectory(const std::string& dir) {
    BuildReport report;
    auto t0 = std::chrono::steady_clock::now();
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) {
        report.errors.push_back(dir + ": " + ec.message());
        Log::Error("audio: cannot read recipes in " + dir + ": " + ec.message());
    }
    // Directory iteration order is unspecified; sorting keeps the order of reports and errors
    // stable.
    std::sort(files.begin(), files.end());
    // Parsing and reporting stay on this thread; the clips render side by side, each from its
    // own recipe and seed, so the result does not depend on the scheduling.
    std::vector<SoundRecipe> recipes;
    // Parallel to `recipes`: both grow together, after the failure check, so index i means the
    // same clip in each.
    std::vector<std::uint64_t> keys;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto recipe = Prepare(f.string(), in ? text.str() : std::string("<unreadable file>"), &error);
        if (!recipe) {
            ++report.failed;
            report.errors.push_back(error);
            continue;
        }
        recipes.push_back(std::move(*recipe));
        keys.push_back(RecipeKey(text.str(), synth_.sampleRate()));
    }
    std::vector<std::future<std::vector<std::int16_t>>> jobs(recipes.size());
    std::vector<std::vector<std::int16_t>> cached(recipes.size());
    std::vector<bool> hit(recipes.size(), false);
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        if (!cacheDir_.empty())
            hit[i] = ReadCached(CachePath(cacheDir_, recipes[i].clip, keys[i]), cached[i]);
        // Jobs hold references into `recipes`, which must not grow or move from here on. Render
        // runs on the same synthesizer from several threads at once, so it must not modify shared
        // state. Without threads the job is deferred and runs inside get() below.
        if (!hit[i])
            jobs[i] = std::async(kHasThreads ? std::launch::async : std::launch::deferred,
                                 [this, &r = recipes[i]] { return synth_.Render(r); });
    }
    // Collecting on this thread means the clip map needs no lock. Cache hits count as built too.
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        if (!hit[i]) {
            cached[i] = jobs[i].get();
            if (!cacheDir_.empty())
                WriteCached(cacheDir_, CachePath(cacheDir_, recipes[i].clip, keys[i]), cached[i]);
        }
        Put(recipes[i].clip, std::move(cached[i]));
        ++report.built;
    }
    // Editing "hit" leaves its old key's file behind, so .pcm files that no recipe of this load
    // names are removed. The cache directory therefore cannot be shared between different recipe
    // sets or sample rates.
    if (!cacheDir_.empty()) {
        std::vector<std::string> current;
        for (std::size_t i = 0; i < recipes.size(); ++i)
            current.push_back(CachePath(cacheDir_, recipes[i].clip, keys[i]));
        std::error_code dirEc;
        for (fs::directory_iterator it(cacheDir_, dirEc), end; !dirEc && it != end; it.increment(dirEc)) {
            const std::string path = (fs::path(cacheDir_) / it->path().filename()).string();
            if (it->path().extension() != ".pcm" ||
                std::find(current.begin(), current.end(), path) != current.end())
                continue;
            std::error_code rmEc;
            fs::remove(it->path(), rmEc);
        }
    }
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return report;
}

const AudioClip* SoundBank::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

// Storing the empty clip means an unknown name is logged on its first request only; the next one
// finds it.
const AudioClip& SoundBank::Get(std::string_view name) {
    if (const AudioClip* c = Find(name)) return *c;
    if (silent_) return Put(std::string(name), {});
    Log::Error("audio: no recipe for clip " + std::string(name) + "; it stays silent");
    return Put(std::string(name), {});
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

// Opens the default audio device if none is open yet.
void SoundBank::PrepareAll() const {
    AudioDevice& device = AudioDevice::Current();
    for (auto& [name, clip] : clips_) device.Prepare(*clip);
}

SoundBank& SoundBank::Shared() {
    // Built once and never deleted, so its clips remain valid during static destruction at exit.
    static SoundBank* bank = [] {
        auto* b = new SoundBank();
        if (skipShared) {
            b->silent_ = true;
            return b;
        }
        b->SetCacheDirectory(sharedCacheDir);
        auto report = b->LoadDirectory(ContentDir::File("audio"));
        std::ostringstream s;
        s << "audio: built " << report.built << " clips in " << report.milliseconds << " ms";
        if (report.failed) s << " (" << report.failed << " broken)";
        Log::Debug(s.str());
        return b;
    }();
    return *bank;
}

void SoundBank::SkipSynthesis() { skipShared = true; }

void SoundBank::SetSharedCacheDirectory(std::string dir) { sharedCacheDir = std::move(dir); }

}  // namespace eng
