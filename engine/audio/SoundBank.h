#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesizer.h"

namespace eng {

// Every clip of the game, synthesized from the recipes in a content folder (one JSON file per
// clip, named after the clip). A broken recipe is reported once, naming its file and field;
// its clip stays silent and the others are built as usual.
class SoundBank {
public:
    struct BuildReport {
        int built = 0;
        int failed = 0;
        double milliseconds = 0;
        std::vector<std::string> errors;  // "<file>: <field>: <problem>"
    };

    explicit SoundBank(int sampleRate = Synthesizer::kDefaultRate) : synth_(sampleRate) {}
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Builds every *.json in `dir` in name order. Clips already in the bank are replaced.
    // With a cache directory, a clip whose recipe (text and sample rate) was rendered before
    // is read back from it instead; a changed recipe renders anew, and the clips of recipes
    // no longer there are removed from it, so it never grows past one file a recipe.
    BuildReport LoadDirectory(const std::string& dir);
    void SetCacheDirectory(std::string dir) { cacheDir_ = std::move(dir); }
    // Builds one recipe; `file` names it in messages and its stem names the clip if the
    // recipe is too broken to tell. Returns false (clip silent) on a broken recipe.
    bool AddRecipe(const std::string& file, std::string_view json, std::string* error = nullptr);

    // The clip, or nullptr.
    const AudioClip* Find(std::string_view name) const;
    // The clip; a name without a recipe gets a silent clip and one log line.
    const AudioClip& Get(std::string_view name);
    std::vector<std::string> names() const;
    // Hands every clip to the current audio device, so no first play converts it mid-game.
    void PrepareAll() const;
    int sampleRate() const { return synth_.sampleRate(); }

    // The game's bank, built from content/audio the first time it is asked for.
    static SoundBank& Shared();
    // For runs that play no sound (headless verbs): the shared bank renders nothing and
    // every clip is silent. Sound never changes the game's state. Call before Shared().
    static void SkipSynthesis();
    // Where the shared bank keeps rendered clips between runs. Call before Shared().
    static void SetSharedCacheDirectory(std::string dir);

private:
    // Parses and checks a recipe; a broken one is logged and leaves its clip silent.
    std::optional<SoundRecipe> Prepare(const std::string& file, std::string_view json, std::string* error);
    AudioClip& Put(const std::string& name, std::vector<std::int16_t> samples);

    Synthesizer synth_;
    std::string cacheDir_;
    bool silent_ = false;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace eng
