#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

AudioClip& SoundBank::Put(const std::string& name, std::vector<std::int16_t> samples) {
    auto& slot = clips_[name];
    slot = std::make_unique<AudioClip>(name, synth_.sampleRate(), std::move(samples));
    return *slot;
}

std::optional<SoundRecipe> SoundBank::Prepare(const std::string& file, std::string_view json, std::string* error) {
    const std::string stem = fs::path(file).stem().string();
    std::string problem;
    auto recipe = SoundRecipe::Parse(json, problem);
    if (recipe && recipe->clip != stem)
        problem = "clip: \"" + recipe->clip + "\" must match the file name \"" + stem + "\"", recipe.reset();
    if (!recipe) {
        std::string line = file + ": " + problem;
        Log::Error("audio: " + line + " (clip " + stem + " stays silent)");
        if (error) *error = line;
        Put(stem, {});
    }
    return recipe;
}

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
    std::sort(files.begin(), files.end());
    // Parsing and reporting stay on this thread; the clips render side by side, each from its
    // own recipe and seed, so the result does not depend on the scheduling.
    std::vector<SoundRecipe> recipes;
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
    }
    std::vector<std::future<std::vector<std::int16_t>>> jobs;
    for (const auto& r : recipes)
        jobs.push_back(std::async(std::launch::async, [this, &r] { return synth_.Render(r); }));
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        Put(recipes[i].clip, jobs[i].get());
        ++report.built;
    }
    report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return report;
}

const AudioClip* SoundBank::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

const AudioClip& SoundBank::Get(std::string_view name) {
    if (const AudioClip* c = Find(name)) return *c;
    Log::Error("audio: no recipe for clip " + std::string(name) + "; it stays silent");
    return Put(std::string(name), {});
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

void SoundBank::PrepareAll() const {
    AudioDevice& device = AudioDevice::Current();
    for (auto& [name, clip] : clips_) device.Prepare(*clip);
}

SoundBank& SoundBank::Shared() {
    static SoundBank* bank = [] {
        auto* b = new SoundBank();
        auto report = b->LoadDirectory(std::string(CW_CONTENT_DIR) + "/audio");
        std::ostringstream s;
        s << "audio: built " << report.built << " clips in " << report.milliseconds << " ms";
        if (report.failed) s << " (" << report.failed << " broken)";
        Log::Debug(s.str());
        return b;
    }();
    return *bank;
}

}  // namespace eng
