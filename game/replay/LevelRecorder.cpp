/*
 * Turns each map level into a replay file. BeforeFrame notices a scene change that is due, lets
 * Finish close the running recording while the old scene still stands, and has Start build the new
 * level on a fresh clock and seed. Start keeps the seed, save record and network state in members
 * until Finish joins them with the input and final hash. Level_ above zero marks a recording in
 * progress, and each successful save prunes the directory.
 */
#include "game/replay/LevelRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Network.h"
#include "engine/time/Time.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/InputRecorder.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfosStream.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/replay/FieldHash.h"
#include "game/replay/ReplayFile.h"

namespace fs = std::filesystem;

namespace {

// The extension is tested first: a match means the name is not empty, which front() needs.
bool IsRecording(const fs::path& p) {
    return p.extension() == LevelRecorder::kExtension && p.filename().string().front() != '.';
}

// "2025-03-14_09-26-53_level07": sorts by time, and says which level.
std::string BaseName(int level) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char b[64];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d_%02d-%02d-%02d_level%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, level);
    return b;
}

}  // namespace

LevelRecorder::LevelRecorder(std::string directory) : directory_(std::move(directory)) {}

// Stops the input recorder but writes no file; a recording worth keeping needs Finish before this.
LevelRecorder::~LevelRecorder() {
    if (recording()) eng::InputRecorder::Stop();
}

void LevelRecorder::BeforeFrame() {
    eng::SceneManager& scenes = eng::SceneManager::Get();
    const int due = scenes.dueIndex();
    if (due < 0) return;
    Finish();
    // Map levels sit one past their number in the scene list: scene 8 is level 7. Scenes outside
    // the map range are left for the normal frame to load.
    const int level = due - 1;
    if (level < 1 || level > Constants().MAX_MAP_LEVEL || !scenes.HasScene(due)) return;
    Start(level, due);
}

void LevelRecorder::Start(int level, int sceneIndex) {
    // The seed comes from the running stream, so a session started with --seed records the
    // same levels again.
    seed_ = (static_cast<std::uint64_t>(eng::Random::NextUInt()) << 32) | eng::Random::NextUInt();
    // The profile reads the save in the level's first frame: what is on the disk then is
    // what the level starts from.
    SaveLoadSystem::FlushSaves();
    // Without a readable save the level is recorded as starting from the default profile.
    std::optional<GameInfos> saved = SaveLoadSystem::ReadSaveFile(SaveLoadSystem::GetSavePath()).infos;
    startRecord_ = GameInfosStream::Write(saved ? *saved : Constants().GetDefaultGameInfos());
    network_ = eng::Network::IsReachable();

    // Clock and seed are set before the scene is built, so random numbers drawn while building
    // also come from the recorded seed.
    eng::Time::Reset();
    eng::Random::Seed(seed_);
    eng::SceneManager::Get().ProcessPending();  // builds the level now, before its first frame
    // If another scene or none came up, level_ stays 0 and nothing is recorded.
    if (!eng::SceneManager::Get().activeScene() ||
        eng::SceneManager::Get().activeScene()->buildIndex() != sceneIndex)
        return;
    eng::InputRecorder::Start();
    level_ = level;
}

void LevelRecorder::Finish() {
    if (!recording()) return;
    const int level = level_;
    // Cleared before saving, so a failed write still leaves the recorder idle and ready for the
    // next level.
    level_ = 0;
    ReplayFile f;
    f.level = level;
    f.seed = seed_;
    f.network = network_;
    f.record = std::move(startRecord_);
    f.input = eng::InputRecorder::Stop();
    f.frames = static_cast<std::uint32_t>(eng::Time::frameCount());
    // Hashed here because the level's objects must still exist; BeforeFrame calls Finish ahead of
    // the scene change for this reason.
    f.stateHash = FieldHash(static_cast<int>(f.frames));

    std::error_code ec;
    fs::create_directories(directory_, ec);
    const std::string base = (fs::path(directory_) / BaseName(level)).string();
    std::string path = base + kExtension;
    // A second recording of the same level within one second gets "_2" before the extension, so
    // the first is not overwritten.
    for (int n = 2; fs::exists(path, ec); ++n) path = base + "_" + std::to_string(n) + kExtension;
    std::string error;
    if (!f.Save(path, &error)) {
        // A recording is a nicety: the game goes on without it.
        lastError_ = error;
        eng::Log::Warning("Replay not kept: " + error);
        return;
    }
    lastSaved_ = path;
    Prune();
}

// A directory that is missing or cannot be read gives an empty or shortened list, not an
// exception.
std::vector<std::string> LevelRecorder::List(const std::string& directory) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsRecording(it->path())) out.push_back(it->path().string());
    std::sort(out.begin(), out.end());
    return out;
}

void LevelRecorder::Prune() {
    // Older builds wrote through "NAME.cwreplay.part"; one left by a killed run is dropped.
    std::error_code ec;
    for (fs::directory_iterator it(directory_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".part" && p.stem().extension() == kExtension && !it->is_directory(ec))
            fs::remove(p, ec);
    }
    std::vector<std::string> all = List(directory_);
    if (all.size() <= static_cast<std::size_t>(kKeep)) return;
    // The list is oldest first, so the front goes: with 12 files and kKeep at 10, indexes 0 and 1
    // are removed.
    for (std::size_t i = 0; i + kKeep < all.size(); ++i) fs::remove(all[i], ec);
}
