/*
 * Checks the game's rules around each frame and reads every committed save back from disk.
 * SceneLoaded takes the baselines of a scene, BeforeFrame samples the allocation count, and
 * AfterFrame runs the checks against both and returns the first broken rule. Each check reports
 * through Fail, which turns a skipped rule into an empty result. The save rule also needs
 * CampaignSaves::Watch, which wraps the save system's write and rename so that the bytes written
 * are kept in file-level buffers; these are shared with the writer under one mutex.
 */
#include "game/bot/CampaignInvariants.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/EnemiesManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectPooler.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfosJson.h"
#include "game/profile/GameInfosStream.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"

namespace {

// Atomic because the rename hook raises it while Take may be emptying it.
std::atomic<int> gSaves{0};
// The bytes the writer put in the temporary file, and those of the last save it put in place:
// the file must hold what the game handed the writer, which the profile may have moved past
// (the writer works beside the frames).
std::mutex gCommitMutex;
// Grows with each successful write and is emptied after every rename, whether that worked or not.
std::vector<std::uint8_t> gWriting;
std::vector<std::uint8_t> gCommitted;
// Never reset: CheckSave only compares two readings to see whether a save landed between them.
std::uint64_t gCommits = 0;

std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}

// "exp (file 10, handed 12), totalCoins (...)": the saved fields that differ.
std::string DifferingFields(const GameInfos& file, const GameInfos& memory) {
    // With exceptions off, text that does not parse gives a discarded value, which fails the
    // is_object test below and ends as "no field".
    const nlohmann::json a = nlohmann::json::parse(GameInfosJson::ToText(file), nullptr, false);
    const nlohmann::json b = nlohmann::json::parse(GameInfosJson::ToText(memory), nullptr, false);
    std::string out;
    if (a.is_object() && b.is_object())
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || b[it.key()] != it.value())
                out += (out.empty() ? "" : ", ") + it.key() + " (file " + it.value().dump() + ", handed " +
                       (b.contains(it.key()) ? b[it.key()].dump() : "none") + ")";
    // Bytes can differ while each field read from the file matches, hence the fallback wording.
    return out.empty() ? "no field" : out;
}

// Both ends are allowed: with a max of 100, 0 and 100 pass and -0.1 fails. NaN fails too, since it
// compares false with everything.
bool Within(float v, float max) { return v >= 0 && v <= max; }

// With no level manager there is no battle to time or measure, so that counts as over.
bool LevelOver() {
    const LevelManager* lm = LevelManager::Instance;
    return !lm || lm->GetIsWon() || lm->GetCastleDead() || lm->GetKnightDead();
}

}  // namespace

// Failures counted before construction become the baseline, so only later ones break the save
// rule.
CampaignInvariants::CampaignInvariants(AllocationCount allocations)
    : allocations_(allocations), savesFailed_(SaveLoadSystem::LastSaveReport().failed) {}
CampaignInvariants::~CampaignInvariants() = default;

void CampaignInvariants::Skip(const std::string& rule) { skipped_.push_back(rule); }
bool CampaignInvariants::skipped(const std::string& rule) const {
    return std::find(skipped_.begin(), skipped_.end(), rule) != skipped_.end();
}

// An empty rule name is what ok() tests, so a skipped rule looks the same to AfterFrame as one
// that was kept.
CampaignInvariants::Broken CampaignInvariants::Fail(const char* rule, std::string detail) const {
    if (skipped(rule)) return {};
    return {rule, std::move(detail)};
}

// Must run for each new scene: the counters and pools gathered here are raw pointers into that
// scene's objects, and the checks follow them every frame.
void CampaignInvariants::SceneLoaded(eng::Scene& scene) {
    scene_ = &scene;
    // Skips last for one scene, so a known fault is reported again in the next.
    skipped_.clear();
    level_ = LevelManager::Instance && LevelManager::Instance->level > 0;
    sceneStart_ = eng::Time::preciseTime();
    objectsMade_ = scene.objectsMade();
    componentsMade_ = scene.componentsMade();
    counters_.clear();
    std::vector<eng::Text*> texts;
    scene.FindComponents(texts);
    for (eng::Text* t : texts) {
        const std::string& n = t->gameObject().name();
        if (n == "txtCoin" || n == "txtCoins") counters_.push_back(t);
    }
    pools_.clear();
    // Hand-outs already counted during loading become the baseline; only an increase after this
    // point is a fault.
    if (ObjectPooler* pooler = ObjectPooler::Instance)
        for (auto& [tag, queue] : pooler->poolDictionary)
            pools_.push_back({&tag, &queue, queue.handedOutInUse});
    wave_ = -1;
    waveSince_ = sceneStart_;
    waveDone_ = false;
    // Drops the count of saves committed before now, so the first checked frame does not read them
    // back.
    CampaignSaves::Take();
}

void CampaignInvariants::BeforeFrame() {
    if (scene_ && allocations_) allocationsBefore_ = allocations_();
}

CampaignInvariants::Broken CampaignInvariants::AfterFrame() {
    if (!scene_) return {};
    // Taken before the checks run, because they build strings and lists of their own that would
    // otherwise be counted against the frame.
    const long allocated = allocations_ ? allocations_() - allocationsBefore_ : 0;
    // The braces run all six checks, left to right, before the loop looks at any result. Wave
    // timers and pool counts therefore stay current even when an earlier rule is broken, and the
    // order decides which fault is named.
    for (Broken b : {CheckHealth(), CheckCounters(), CheckWave(), CheckPools(), CheckObjects(), CheckSave()})
        if (!b.ok()) return b;
    // The battle's frames only: once it is decided the level saves and opens its panels.
    if (level_ && allocated > 0 && !LevelOver() &&
        eng::Time::preciseTime() - sceneStart_ > kSteadyAfterSeconds)
        return Fail("alloc", std::to_string(allocated) + " heap allocations in one frame");
    return {};
}

CampaignInvariants::Broken CampaignInvariants::CheckHealth() const {
    if (const KnightController* k = KnightController::Instance) {
        if (!Within(k->health, k->startHealth))
            return Fail("health", "knight health " + Num(k->health) + " of " + Num(k->startHealth));
        if (!Within(k->energy, k->startEnergy))
            return Fail("health", "knight energy " + Num(k->energy) + " of " + Num(k->startEnergy));
    }
    if (const CastleController* c = CastleController::Instance)
        if (!Within(c->GetHealth(), c->GetStartHealth()))
            return Fail("health", "castle health " + Num(c->GetHealth()) + " of " + Num(c->GetStartHealth()));
    if (const KnightInfosController* p = KnightInfosController::Instance) {
        const int max = Constants::Table().MAX_COINS;
        if (p->totalCoins < 0 || p->totalCoins > max)
            return Fail("coins", std::to_string(p->totalCoins) + " coins");
    }
    return {};
}

CampaignInvariants::Broken CampaignInvariants::CheckCounters() const {
    const KnightInfosController* p = KnightInfosController::Instance;
    if (!p) return {};
    char want[16];
    auto [end, ec] = std::to_chars(want, want + sizeof want, p->totalCoins);
    const std::string_view coins(want, static_cast<std::size_t>(end - want));
    // The text must match digit for digit: with 1200 coins, "1,200" or "01200" would be a fault.
    // Hidden counters may be out of date.
    for (const eng::Text* t : counters_) {
        if (!t->gameObject().activeInHierarchy() || t->text() == coins) continue;
        // Climbs to the ancestor just below the root, so a counter at root > shop > panel is
        // reported as being on shop.
        const eng::GameObject* screen = &t->gameObject();
        while (screen->parent() && screen->parent()->parent()) screen = screen->parent();
        return Fail("counter", t->gameObject().name() + " on " + screen->name() + " shows \"" + t->text() +
                                   "\", the profile holds " + std::string(coins));
    }
    return {};
}

CampaignInvariants::Broken CampaignInvariants::CheckWave() {
    const EnemiesManager* em = EnemiesManager::Instance;
    if (!level_ || !em || waveDone_) return {};
    const double now = eng::Time::preciseTime();
    // Runs before the time limit is tested, so a new wave starts its own 180 seconds rather than
    // inheriting the last one's.
    if (em->GetCurrentWage() != wave_) {
        wave_ = em->GetCurrentWage();
        waveSince_ = now;
    }
    if (LevelOver()) {
        // Latched until the next SceneLoaded, so time spent on the closing panels is not charged
        // to the last wave.
        waveDone_ = true;
        return {};
    }
    if (now - waveSince_ > kMaxWaveSeconds)
        return Fail("wave", "wave " + std::to_string(wave_ + 1) + " of " +
                                std::to_string(em->GetTotalWages()) + " still on after " +
                                Num(kMaxWaveSeconds) + " s");
    return {};
}

// The pools count the hand-outs that took an object still in use (ObjectPooler::SpawnFromPool):
// the count read each frame is the whole check, however large the pools.
CampaignInvariants::Broken CampaignInvariants::CheckPools() {
    if (!ObjectPooler::Instance) return {};
    for (PoolState& s : pools_) {
        const auto& queue = *static_cast<const ObjectPooler::PoolQueue*>(s.queue);
        const int more = queue.handedOutInUse - s.handedOutInUse;
        if (more <= 0) continue;
        // The baseline moves before reporting, so each misuse is told once: from 3 to 5 reports 2,
        // and the next frame starts from 5. Other pools keep their difference for a later frame.
        s.handedOutInUse = queue.handedOutInUse;
        return Fail("pool", "\"" + *s.tag + "\" handed out " + std::to_string(more) + " of its " +
                                std::to_string(queue.size()) + " objects while still in use");
    }
    return {};
}

// The scene counts what it makes, destroyed or not: comparing the counts is the whole check.
CampaignInvariants::Broken CampaignInvariants::CheckObjects() const {
    // The baseline stays where it was, so one late object breaks the rule on every following frame
    // until it is skipped or the scene changes.
    if (scene_->objectsMade() > objectsMade_)
        return Fail("objects", std::to_string(scene_->objectsMade() - objectsMade_) +
                                   " objects created after the scene was built (" +
                                   scene_->objects().back()->name() + " last)");
    if (scene_->componentsMade() > componentsMade_)
        return Fail("objects", std::to_string(scene_->componentsMade() - componentsMade_) +
                                   " components added after the scene was built");
    return {};
}

CampaignInvariants::Broken CampaignInvariants::CheckSave() {
    // A save that failed is progress the player would lose: the rule is broken, not skipped.
    const SaveLoadSystem::SaveReport report = SaveLoadSystem::LastSaveReport();
    if (report.failed != savesFailed_) {
        // Remembered first, so one failure is not reported again on the next frame.
        savesFailed_ = report.failed;
        return Fail("save", "a save failed: " +
                                (report.ok ? std::string("(a later one went through)") : report.error));
    }
    // Keeps the cost of reading the file to frames that follow a commit.
    if (CampaignSaves::Take() == 0) return {};
    if (!KnightInfosController::Instance) return {};
    // The reading waits for the writer, so the lock is not held meanwhile; a save put in place
    // during it is checked when its turn comes.
    auto commits = [] {
        std::lock_guard lock(gCommitMutex);
        return gCommits;
    };
    // Read before the file, so a commit during the reading shows up as a changed count below.
    const std::uint64_t before = commits();
    const std::string path = SaveLoadSystem::GetSavePath();
    const auto read = SaveLoadSystem::ReadSaveFile(path);
    if (!read.infos) return Fail("save", "the save just written does not read back: " + read.message);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    std::lock_guard lock(gCommitMutex);
    // If another save landed meanwhile, the bytes read may be older than gCommitted and a mismatch
    // would prove nothing. That save also raised gSaves, so a later frame checks it.
    if (gCommits != before || file == gCommitted) return {};
    // Decoding is left for a mismatch, where it serves only to name the fields that differ.
    const GameInfosStream::ReadResult handed = GameInfosStream::Read(gCommitted);
    if (!handed.infos)
        return Fail("save",
                    "the save read back differs from the record handed to the writer, which does not read: " +
                        handed.message);
    return Fail("save", "the save read back differs from the record handed to the writer in " +
                            DifferingFields(*read.infos, *handed.infos));
}

void CampaignSaves::Watch() {
    SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
    auto write = ops.write;
    ops.write = [write](int fd, const void* data, std::size_t size) {
        const long n = write(fd, data, size);
        // A write may take fewer bytes than asked; only the n accepted are recorded, since the
        // caller has to send the rest again.
        if (n > 0) {
            std::lock_guard lock(gCommitMutex);
            const auto* b = static_cast<const std::uint8_t*>(data);
            gWriting.insert(gWriting.end(), b, b + n);
        }
        return n;
    };
    auto rename = ops.rename;
    ops.rename = [rename](const char* from, const char* to) {
        // Held across the rename itself: otherwise CheckSave could read the new file and still
        // find the old bytes and count, and report a difference that is not there.
        std::lock_guard lock(gCommitMutex);
        const int r = rename(from, to);
        // A rename to another file name is passed through without counting as a save.
        if (r == 0 && std::string_view(to).ends_with(SaveLoadSystem::kFileName)) {
            // The swap leaves the previous save's bytes in gWriting, and the clear below removes
            // them before the next file is written.
            gCommitted.swap(gWriting);
            ++gCommits;
            ++gSaves;
        }
        gWriting.clear();
        return r;
    };
    {
        std::lock_guard lock(gCommitMutex);
        gWriting.clear();
        gCommitted.clear();
    }
    SaveLoadSystem::SetFileOps(ops);
    gSaves = 0;
}

// Puts back the default operations, not whatever was set before Watch.
void CampaignSaves::Unwatch() { SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps()); }

// Reads and zeroes in one step, so a save committed at the same moment is counted now or next
// time, never lost.
int CampaignSaves::Take() { return gSaves.exchange(0); }
