#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/ArtIndex.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace eng {

class SvgDocument;

// Answers resource paths ("Graphic/UI/Buttons/btn-Jump") with sprites rasterized from
// <content>/Graphic/UI/Buttons/btn-Jump.svg at the display scale, on first use, then cached.
// A missing or broken file gives an empty sprite and one log line, however often it is asked.
class SpriteStore {
public:
    // The store the game loads through (content/ of the build, null device until the
    // platform hands over its renderer).
    static SpriteStore& Main();

    explicit SpriteStore(std::string contentRoot);
    ~SpriteStore();
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;

    const std::string& contentRoot() const { return root_; }
    // Forgets everything loaded and reads from another folder.
    void SetContentRoot(std::string root);

    // Textures are made on `device` (null: a device that keeps sizes only); `scale` is output
    // pixels per reference pixel. Everything already loaded is made again on the new device
    // at the new scale, from the kept documents. Call with nullptr before destroying a device.
    void SetDevice(RenderDevice* device, float scale);
    RenderDevice* device() const { return device_; }
    float scale() const { return scale_; }

    // The sprite at `path`, loading it if needed; empty if there is none.
    Sprite Load(std::string_view path);
    bool Has(std::string_view path);

    // Resource paths of every .svg under <content>/Graphic, sorted.
    std::vector<std::string> ListArt() const;
    // Loads every art file, rasterizing on several threads; returns how many gave a picture.
    int PreloadAll();
    // Starts drawing the pictures at `paths` at `scale` on a worker thread, for a device that
    // is still being made (a window's renderer takes a while). Loading one of them at that
    // scale onto a device that shows pixels then takes the finished picture, waiting for it
    // if need be, instead of drawing it again; at any other scale it is drawn as usual.
    void Prefetch(std::vector<std::string> paths, float scale);
    // The same for every picture already loaded, for a new device about to take over at
    // `scale`: SetDevice then takes the finished pictures instead of drawing them again.
    void PrefetchLoaded(float scale);
    // Pictures so far taken from Prefetch rather than drawn when loaded.
    std::size_t drawnAheadCount() const { return drawnAhead_; }

    // Built-in shapes that need no art: "disc" (soft-edged white circle) and "square".
    Sprite BuiltIn(std::string_view name);

    // Art is drawn within a budget taken from the size the screen can show, so a content folder
    // whose files declare huge sizes cannot take minutes and gigabytes: one sprite may cover
    // at most kSpriteBudgetScreens screens, and all of them together kArtBudgetScreens. A file
    // past either is refused by name and stays missing.
    static constexpr double kSpriteBudgetScreens = 4;
    static constexpr double kArtBudgetScreens = 96;

    std::size_t loadedCount() const;
    std::size_t missingCount() const;

private:
    struct Entry;
    struct Job;
    struct Prefetched;
    static void Prepare(Job& job, const std::string& root, bool pixels, float scale,
                        std::atomic<double>& spent);
    void Commit(Job& job);
    // Prepares jobs on a few threads (librsvg documents are independent) and commits in order.
    void Run(std::vector<Job>& jobs);
    // Hands prefetched pictures to the jobs that want them, marked as needing no Prepare.
    void TakePrefetched(std::vector<Job>& jobs, bool pixels);
    void DropPrefetched();
    void StartPrefetch(std::unique_ptr<Prefetched> prefetched);
    void MakeBuiltIns();
    // The content's index of sizes (ArtIndex), read on first use; null when there is none.
    const ArtIndex* Index();

    std::string root_;
    RenderDevice* device_ = nullptr;
    float scale_ = 1;
    // Looked up by string_view, so asking again for a loaded path allocates nothing.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Entry>, PathHash, std::equal_to<>> entries_;
    std::shared_ptr<SpriteImage> disc_, square_;
    std::unique_ptr<Prefetched> prefetched_;
    std::size_t drawnAhead_ = 0;
    // Screen areas of art taken in so far (see kArtBudgetScreens), counted by the workers.
    std::atomic<double> spent_{0};
    std::optional<ArtIndex> index_;
    bool indexRead_ = false;
};

// Shorthand for SpriteStore::Main().Load(path).
inline Sprite LoadSprite(std::string_view path) { return SpriteStore::Main().Load(path); }

}  // namespace eng
