#include "engine/render/SpriteStore.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/core/StdCompat.h"
#include "engine/render/ArtIndex.h"
#include "engine/render/Display.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SvgDocument.h"

namespace eng {
namespace {

constexpr int kMaxTextureSide = 4096;

NullRenderDevice& SizesOnlyDevice() {
    static NullRenderDevice device;
    return device;
}

bool ReadFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Why a sprite of this size (in reference pixels) is not taken in, or empty; counts it if it is.
std::string OverBudget(Vec2 size, std::atomic<double>& spent) {
    const double screen = static_cast<double>(Display::kReferenceWidth) * Display::kReferenceHeight;
    const double area = static_cast<double>(size.x) * size.y;
    char says[160];
    if (!(area <= SpriteStore::kSpriteBudgetScreens * screen)) {
        std::snprintf(says, sizeof says, "its %g x %g px cover more than the %g screens a sprite may", size.x,
                      size.y, SpriteStore::kSpriteBudgetScreens);
        return says;
    }
    // Taken only if it fits, by compare-and-swap: the browser build's library has no
    // fetch_add for floating atomics.
    const double add = area / screen;
    double before = spent.load();
    do {
        if (before + add > SpriteStore::kArtBudgetScreens) {
            std::snprintf(says, sizeof says,
                          "the art taken in so far has used the %g screens' worth of pixels it may",
                          SpriteStore::kArtBudgetScreens);
            return says;
        }
    } while (!spent.compare_exchange_weak(before, before + add));
    return {};
}

int RasterSide(float referencePixels, float scale) {
    int side = static_cast<int>(std::ceil(referencePixels * scale - 0.01f));
    return std::clamp(side, 1, kMaxTextureSide);
}

}  // namespace

// A store that keeps only sizes (headless play) reads each file's header and keeps its text;
// the document is parsed when a picture is first wanted from it.
struct SpriteStore::Entry {
    std::shared_ptr<SpriteImage> image;
    std::unique_ptr<SvgDocument> doc;
    std::string unparsed;  // the file's text while `doc` is not made yet
    bool missing = false;
};

const std::string& Sprite::path() const {
    static const std::string none;
    return image_ ? image_->path : none;
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, Vec2 size, float pixelsPerUnit, Vec2 pivot) {
    auto image = std::make_shared<SpriteImage>();
    image->texture = std::move(texture);
    image->size = size;
    image->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    image->pivot = pivot;
    return Sprite(std::move(image));
}

SpriteStore& SpriteStore::Main() {
    static SpriteStore store(ContentDir::Path());
    return store;
}

SpriteStore::SpriteStore(std::string contentRoot) : root_(std::move(contentRoot)) {}
SpriteStore::~SpriteStore() { DropPrefetched(); }

void SpriteStore::SetContentRoot(std::string root) {
    DropPrefetched();
    root_ = std::move(root);
    entries_.clear();
    spent_ = 0;
    index_.reset();
    indexRead_ = false;
}

// One picture to make: a new load (read, parse, rasterize) or a loaded entry redrawn at a new
// scale. Prepare runs on worker threads and touches only the job; Commit runs on the caller's
// thread, in order, and is the only part that logs or talks to the device.
struct SpriteStore::Job {
    std::string path;
    Entry* existing = nullptr;
    std::unique_ptr<SvgDocument> doc;
    std::optional<SvgHeader> header;     // sizes only: read from the root tag, not parsed yet
    const SvgHeader* indexed = nullptr;  // sizes only: the content's index has them
    std::string text;                    // the file, with `header`
    std::string problem;
    std::vector<std::uint32_t> pixels;
    int w = 1, h = 1;
    bool drawn = false;
    bool prepared = false;  // done ahead by Prefetch
};

// Pictures being drawn ahead on a worker; the worker touches only `jobs` until it is joined.
struct SpriteStore::Prefetched {
    std::vector<Job> jobs;
    float scale = 1;
    std::thread worker;
    ~Prefetched() {
        if (worker.joinable()) worker.join();
    }
};

void SpriteStore::Prepare(Job& job, const std::string& root, bool pixels, float scale,
                          std::atomic<double>& spent) {
    const SvgDocument* doc = job.existing ? job.existing->doc.get() : nullptr;
    const std::string file = root + "/" + job.path + ".svg";
    const auto parse = [&](std::string_view bytes) {
        std::string error;
        job.doc = SvgDocument::Parse(bytes, &error);
        if (!job.doc)
            job.problem = "Sprite \"" + job.path + "\" is not a readable SVG (" + file + "): " + error;
        return job.doc.get();
    };
    const auto refuse = [&](Vec2 size) {
        const std::string why = OverBudget(size, spent);
        if (!why.empty()) job.problem = "Sprite \"" + job.path + "\" (" + file + ") is not drawn: " + why;
        return !why.empty();
    };
    if (!job.existing && !pixels && job.indexed) {
        // Sizes only, and the content's index has them: the file is read when a picture is wanted.
        if (refuse(job.indexed->size)) return;
        job.header = *job.indexed;
        job.w = RasterSide(job.header->size.x, scale);
        job.h = RasterSide(job.header->size.y, scale);
        return;
    }
    if (!job.existing) {
        std::string bytes;
        if (job.path.empty() || job.path.find("..") != std::string::npos || !ReadFile(file, bytes)) {
            job.problem = "Sprite not found: \"" + job.path + "\" (no " + file + ")";
            return;
        }
        if (!pixels && (job.header = SvgDocument::ReadHeader(bytes))) {
            if (refuse(job.header->size)) return job.header.reset();
            job.w = RasterSide(job.header->size.x, scale);
            job.h = RasterSide(job.header->size.y, scale);
            job.text = std::move(bytes);
            return;
        }
        if (!(doc = parse(bytes))) return;
        if (refuse(doc->size())) return job.doc.reset();
    } else if (!doc) {
        if (!pixels) {
            job.w = RasterSide(job.existing->image->size.x, scale);
            job.h = RasterSide(job.existing->image->size.y, scale);
            return;
        }
        if (!job.existing->unparsed.empty()) {
            if (!(doc = parse(job.existing->unparsed))) return;
        } else {
            std::string bytes;  // known from the index alone until now
            if (!ReadFile(file, bytes)) {
                job.problem = "Sprite not found: \"" + job.path + "\" (no " + file + ")";
                return;
            }
            if (!(doc = parse(bytes))) return;
        }
    }
    job.w = RasterSide(doc->size().x, scale);
    job.h = RasterSide(doc->size().y, scale);
    if (!pixels) return;
    std::string error;
    job.drawn = doc->Rasterize(job.w, job.h, job.pixels, &error);
    if (!job.drawn) job.problem = "Sprite " + job.path + " could not be drawn: " + error;
}

void SpriteStore::Commit(Job& job) {
    RenderDevice& dev = device_ ? *device_ : SizesOnlyDevice();
    Entry* e = job.existing;
    if (!e) {
        auto owned = std::make_unique<Entry>();
        owned->image = std::make_shared<SpriteImage>();
        owned->image->path = job.path;
        e = owned.get();
        entries_[job.path] = std::move(owned);
        if (job.header) {
            e->unparsed = std::move(job.text);
            e->image->size = job.header->size;
            e->image->pivot = job.header->pivot;
            e->image->pixelsPerUnit = job.header->pixelsPerUnit;
        } else if (!job.doc) {
            e->missing = true;
            Log::Warning(job.problem);
            return;
        } else {
            e->doc = std::move(job.doc);
            e->image->size = e->doc->size();
            e->image->pivot = e->doc->pivot();
            e->image->pixelsPerUnit = e->doc->pixelsPerUnit();
        }
    } else if (job.doc) {
        e->doc = std::move(job.doc);
        e->unparsed = {};
    } else if (!e->doc && dev.showsPixels()) {
        // A file whose header read but whose document does not: it keeps its size and has
        // no picture, and is not tried again.
        Log::Warning(job.problem);
        e->missing = true;
        e->unparsed = {};
        e->image->texture.reset();
        return;
    }
    e->image->texture.reset();  // a device may be going away: drop its texture first
    if (!dev.showsPixels()) {
        e->image->texture = dev.CreateTexture(job.w, job.h, {});
    } else if (job.drawn) {
        e->image->texture = dev.CreateTexture(job.w, job.h, job.pixels);
    } else {
        Log::Warning(job.problem);
    }
}

void SpriteStore::Prefetch(std::vector<std::string> paths, float scale) {
    DropPrefetched();
    auto p = std::make_unique<Prefetched>();
    p->scale = scale > 0 ? scale : 1;
    for (std::string& path : paths) {
        if (entries_.find(path) != entries_.end()) continue;
        Job j;
        j.path = std::move(path);
        p->jobs.push_back(std::move(j));
    }
    StartPrefetch(std::move(p));
}

void SpriteStore::PrefetchLoaded(float scale) {
    DropPrefetched();
    auto p = std::make_unique<Prefetched>();
    p->scale = scale > 0 ? scale : 1;
    for (auto& [path, e] : entries_) {
        if (e->missing || !e->doc) continue;
        Job j;
        j.path = path;
        j.existing = e.get();
        p->jobs.push_back(std::move(j));
    }
    StartPrefetch(std::move(p));
}

// The worker reads only the jobs and the kept documents of loaded entries, which nothing else
// changes until it is joined.
void SpriteStore::StartPrefetch(std::unique_ptr<Prefetched> p) {
    // Without threads there is no ahead: each picture is drawn when it is asked for.
    if (p->jobs.empty() || !kHasThreads) return;
    p->worker = std::thread([jobs = &p->jobs, root = root_, s = p->scale, spent = &spent_] {
        for (Job& j : *jobs) Prepare(j, root, true, s, *spent);
    });
    prefetched_ = std::move(p);
}

void SpriteStore::DropPrefetched() { prefetched_.reset(); }

void SpriteStore::TakePrefetched(std::vector<Job>& jobs, bool pixels) {
    if (!prefetched_ || !pixels) return;
    if (std::fabs(prefetched_->scale - scale_) > 1e-4f) {
        DropPrefetched();  // drawn for a window that came out another size: of no use
        return;
    }
    auto& ready = prefetched_->jobs;
    bool joined = !prefetched_->worker.joinable();
    for (Job& job : jobs) {
        auto it = std::find_if(ready.begin(), ready.end(), [&](const Job& r) { return r.path == job.path; });
        if (it == ready.end()) continue;
        if (!joined) {
            prefetched_->worker.join();
            joined = true;
        }
        // A file that did not draw is drawn again here, so its warning comes from the usual place.
        if (it->drawn) {
            Entry* existing = job.existing;
            job = std::move(*it);
            job.existing = existing;
            job.prepared = true;
            ++drawnAhead_;
        }
        ready.erase(it);
    }
    if (joined && ready.empty()) prefetched_.reset();
}

void SpriteStore::Run(std::vector<Job>& jobs) {
    const bool pixels = (device_ ? *device_ : SizesOnlyDevice()).showsPixels();
    TakePrefetched(jobs, pixels);
    if (!pixels)
        if (const ArtIndex* index = Index())
            for (Job& j : jobs)
                if (!j.existing) j.indexed = index->Find(j.path);
    const std::size_t n = jobs.size();
    // Asked once: the C library reads the count from /sys on every call, and a scene loads
    // its art one picture at a time.
    static const unsigned hw = kHasThreads ? std::max(1u, std::thread::hardware_concurrency()) : 1u;
    const std::size_t threads = std::min<std::size_t>({hw > 1 ? hw - 1 : 1, 8, n});
    if (threads <= 1 || n < 4) {
        for (Job& j : jobs) {
            if (!j.prepared) Prepare(j, root_, pixels, scale_, spent_);
            Commit(j);
        }
        return;
    }
    // Workers prepare ahead while this thread commits in order; the window bounds how many
    // finished pictures wait at once, so a big art set at a big scale stays small in memory.
    constexpr std::size_t kWindow = 32;
    std::mutex m;
    std::condition_variable cv;
    std::size_t next = 0, committed = 0;
    std::vector<char> ready(n, 0);
    auto work = [&] {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(m);
                cv.wait(lock, [&] { return next >= n || next < committed + kWindow; });
                if (next >= n) return;
                i = next++;
            }
            if (!jobs[i].prepared) Prepare(jobs[i], root_, pixels, scale_, spent_);
            {
                std::lock_guard lock(m);
                ready[i] = 1;
            }
            cv.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::size_t i = 0; i < n; ++i) {
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return ready[i] != 0; });
        }
        Commit(jobs[i]);
        jobs[i].pixels = {};
        {
            std::lock_guard lock(m);
            committed = i + 1;
        }
        cv.notify_all();
    }
    for (auto& th : pool) th.join();
}

void SpriteStore::SetDevice(RenderDevice* device, float scale) {
    device_ = device;
    scale_ = scale > 0 ? scale : 1;
    std::vector<Job> jobs;
    for (auto& [path, e] : entries_) {
        if (e->missing) continue;
        Job j;
        j.path = path;
        j.existing = e.get();
        jobs.push_back(std::move(j));
    }
    Run(jobs);
    if (disc_ || square_) MakeBuiltIns();
}

const ArtIndex* SpriteStore::Index() {
    if (!indexRead_) {
        indexRead_ = true;
        std::string text, error;
        const std::string file = root_ + "/" + ArtIndex::kFileName;
        // Content without an index (a test's, an artist's folder) is read file by file.
        if (ReadFile(file, text)) {
            index_ = ArtIndex::Parse(text, error);
            if (!index_)
                Log::Warning("The art index " + file + " is not usable (" + error + "); reading the files");
        }
    }
    return index_ ? &*index_ : nullptr;
}

Sprite SpriteStore::Load(std::string_view path) {
    if (auto it = entries_.find(path); it != entries_.end()) return Sprite(it->second->image);
    std::string key(path);
    std::vector<Job> jobs(1);
    jobs[0].path = key;
    Run(jobs);
    return Sprite(entries_.at(key)->image);
}

bool SpriteStore::Has(std::string_view path) { return !Load(path).empty(); }

std::vector<std::string> SpriteStore::ListArt() const {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    fs::path base = fs::path(root_);
    std::error_code ec;
    if (!fs::is_directory(base / "Graphic", ec)) return out;
    for (auto it = fs::recursive_directory_iterator(base / "Graphic", ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
        fs::path rel = fs::relative(it->path(), base, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

int SpriteStore::PreloadAll() {
    std::vector<std::string> art = ListArt();
    std::vector<Job> jobs;
    for (const std::string& path : art) {
        if (entries_.find(path) != entries_.end()) continue;
        Job j;
        j.path = path;
        jobs.push_back(std::move(j));
    }
    Run(jobs);
    int loaded = 0;
    for (const std::string& path : art)
        if (entries_.at(path)->image->texture) ++loaded;
    return loaded;
}

void SpriteStore::MakeBuiltIns() {
    RenderDevice& dev = device_ ? *device_ : SizesOnlyDevice();
    constexpr int kDisc = 64;
    std::vector<std::uint32_t> px(kDisc * kDisc);
    const float r = kDisc / 2.0f;
    for (int y = 0; y < kDisc; ++y)
        for (int x = 0; x < kDisc; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float a = std::clamp((r - std::sqrt(dx * dx + dy * dy)) / 1.5f, 0.0f, 1.0f);
            px[y * kDisc + x] = (static_cast<std::uint32_t>(a * 255 + 0.5f) << 24) | 0xFFFFFF;
        }
    if (!disc_) disc_ = std::make_shared<SpriteImage>();
    disc_->path = "disc";
    disc_->size = {kDisc, kDisc};
    disc_->texture.reset();
    disc_->texture = dev.CreateTexture(kDisc, kDisc, px);
    std::vector<std::uint32_t> white(16, 0xFFFFFFFFu);
    if (!square_) square_ = std::make_shared<SpriteImage>();
    square_->path = "square";
    square_->size = {4, 4};
    square_->texture.reset();
    square_->texture = dev.CreateTexture(4, 4, white);
}

Sprite SpriteStore::BuiltIn(std::string_view name) {
    if (!disc_) MakeBuiltIns();
    if (name == "disc") return Sprite(disc_);
    if (name == "square") return Sprite(square_);
    return {};
}

std::size_t SpriteStore::loadedCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& kv) { return !kv.second->missing; }));
}

std::size_t SpriteStore::missingCount() const { return entries_.size() - loadedCount(); }

}  // namespace eng
