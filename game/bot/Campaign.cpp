// The campaign's loop and its battles; the kingdom's screens are in CampaignScreens.cpp.
#include "game/bot/Campaign.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Network.h"
#include "engine/platform/ads/AdsRuntime.h"
#include "engine/time/Time.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Selectable.h"
#include "game/bot/LevelBot.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/LevelManager.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/GameScenes.h"

namespace {

// Plays the game by tapping its widgets, level after level, until the last level asked for is won,
// the attempts run out or a fault stops it, and writes the outcome as JSON. Run sets up the
// process-wide services, then loops through shop, map, PlayLevel and LeaveLevel; the destructor
// resets those services. Waits and taps here advance the game through Frame, which follows scene
// loads and checks the invariants. Fail throws a Stop that Run catches, so the helpers in between
// return no error codes.
std::string Esc(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

// Fixed(12.5, 2) gives "12.50". snprintf cuts text longer than 31 characters instead of running
// past the buffer.
std::string Fixed(double v, int digits) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

// Running hash in the manner of FNV-1a: xor a byte in, then multiply, so the order of the bytes
// counts. Text adds no length or separator: "ab" then "c" hashes the same as "abc".
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size()); }
};

// Null counts as not shown, so callers can pass a level's widget pointers without testing them
// first.
bool Shown(const eng::GameObject* g) { return g && g->activeInHierarchy(); }

}  // namespace

// Run hashes this text into stateHash, so a change to a field, its order or its rounding changes
// the hash of every run with an attempt. The result and lostBy go in unescaped because PlayLevel
// sets them to fixed plain words; the names in bought are escaped.
std::string CampaignAttempt::ToJson() const {
    std::ostringstream s;
    s << "{\"seed\": " << seed << ", \"level\": " << level << ", \"attempt\": " << attempt
      << ", \"result\": \"" << result << "\"";
    if (!lostBy.empty()) s << ", \"lostBy\": \"" << lostBy << "\"";
    s << ", \"seconds\": " << Fixed(seconds, 2) << ", \"castleLeft\": " << Fixed(castleLeft, 3)
      << ", \"knightLevel\": " << knightLevel << ", \"coinsBefore\": " << coinsBefore
      << ", \"coinsAfter\": " << coinsAfter << ", \"stars\": " << stars;
    if (revived) s << ", \"revived\": true";
    if (videoClosedEarly) s << ", \"videoClosedEarly\": true";
    s << ", \"spent\": " << spent << ", \"bought\": [";
    for (std::size_t i = 0; i < bought.size(); ++i) s << (i ? ", " : "") << "\"" << Esc(bought[i]) << "\"";
    s << "]}";
    return s.str();
}

std::string CampaignFault::ToLine() const {
    return "invariant " + rule + " broken: " + detail + " (scene " + scene + ", level " +
           std::to_string(level) + ", attempt " + std::to_string(attempt) + ", frame " +
           std::to_string(frame) + ", seed " + std::to_string(seed) + ")";
}

std::string CampaignFault::ToJson() const {
    return "{\"rule\": \"" + Esc(rule) + "\", \"detail\": \"" + Esc(detail) + "\", \"scene\": \"" +
           Esc(scene) + "\", \"level\": " + std::to_string(level) +
           ", \"attempt\": " + std::to_string(attempt) + ", \"frame\": " + std::to_string(frame) +
           ", \"seed\": " + std::to_string(seed) + "}";
}

std::string CampaignResult::SummaryJson() const {
    std::ostringstream s;
    // Sixteen hex digits and the terminator. The hash is written as a string because many JSON
    // readers hold numbers as doubles, which are exact only up to 2^53.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash));
    s << "{\"summary\": true, \"seed\": " << seed << ", \"player\": \"" << Esc(player) << "\"";
    if (player == "casual") s << ", \"reactionMs\": " << reactionMs;
    // The speed is game seconds per wall second: 600 played in 4 gives 150. It is 0 when no wall
    // time was measured, which avoids a division by zero.
    s << ", \"stop\": \"" << stop << "\", \"levelsWon\": " << levelsWon
      << ", \"attempts\": " << attempts.size() << ", \"coins\": " << coins << ", \"earned\": " << earned
      << ", \"spent\": " << spent << ", \"gameSeconds\": " << Fixed(gameSeconds, 1)
      << ", \"wallSeconds\": " << Fixed(wallSeconds, 2) << ", \"frames\": " << frames
      << ", \"speed\": " << Fixed(wallSeconds > 0 ? gameSeconds / wallSeconds : 0, 0) << ", \"stateHash\": \""
      << hash << "\"";
    if (fault) s << ", \"fault\": " << fault->ToJson();
    if (!passed.empty()) {
        s << ", \"passed\": [";
        for (std::size_t i = 0; i < passed.size(); ++i) s << (i ? ", " : "") << passed[i].ToJson();
        s << "]";
    }
    s << "}";
    return s.str();
}

// The invariants read options_ after the move, so options_ has to be declared before invariants_
// in the class: members are initialised in declaration order.
Campaign::Campaign(Options options) : options_(std::move(options)), invariants_(options_.allocations) {}

Campaign::~Campaign() {
    // The bot was built on a reference to the scene, so it goes before the scene manager is reset.
    bot_.reset();
    eng::SceneManager::Get().Reset();
    eng::InputQueue::Get().Clear();
    eng::Time::Reset();
    CampaignSaves::Unwatch();
    eng::Network::SetInterfaceSource({});
    eng::ads::AdsRuntime::Get().SetReachability({});
    eng::ads::AdsRuntime::Get().Reset();
    // Set only when Run made the directory itself; one given in the options is left in place. The
    // error_code overload reports a failed removal without throwing from the destructor.
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

std::string Campaign::SceneName() const { return scene_ ? scene_->name() : "none"; }

// Does not return. Callers rely on that: after a failed check they go on to use the pointer they
// have just tested.
void Campaign::Fail(const std::string& rule, const std::string& detail) {
    throw Stop{{rule, detail, SceneName(), level_, attempt_, frame_, options_.seed}};
}

void Campaign::Frame() {
    invariants_.BeforeFrame();
    eng::Engine::Frame();
    ++frame_;
    if (options_.afterFrame) options_.afterFrame();
    eng::Scene* now = eng::SceneManager::Get().activeScene();
    const std::uint64_t loads = eng::SceneManager::Get().loads();
    // Compares the count of loads and not the scene pointer, so loading the same scene again is
    // noticed too. On such a frame the bot, which refers to the scene before, is dropped, and the
    // method returns without asking AfterFrame for broken rules.
    if (loads != sceneLoads_) {
        // A scene load: its first frame made what the scene is built with.
        scene_ = now;
        sceneLoads_ = loads;
        bot_.reset();
        if (now) invariants_.SceneLoaded(*now);
        return;
    }
    CampaignInvariants::Broken b = invariants_.AfterFrame();
    if (b.ok()) return;
    // A rule listed in goPast is recorded and the run goes on; any other broken rule ends it
    // through Fail.
    if (std::find(options_.goPast.begin(), options_.goPast.end(), b.rule) != options_.goPast.end()) {
        // Noted once per rule and level: enough to find it again without drowning the report.
        const bool seen =
            std::any_of(result_.passed.begin(), result_.passed.end(),
                        [&](const CampaignFault& f) { return f.rule == b.rule && f.level == level_; });
        if (!seen)
            result_.passed.push_back(
                {b.rule, b.detail, SceneName(), level_, attempt_, frame_, options_.seed});
        // Done on each break, also when the fault was already noted for this level.
        invariants_.Skip(b.rule);
        return;
    }
    Fail(b.rule, b.detail);
}

void Campaign::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// Counts frames at 60 to the second, not wall time: 3 s is at most 180 frames. The condition is
// tested before each frame and once more after the last, so one that already holds costs no frame.
void Campaign::WaitFor(const std::function<bool()>& done, float seconds, const std::string& what) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        if (done()) return;
        Frame();
    }
    if (!done()) Fail("stuck", std::string("waited ") + Fixed(seconds, 0) + " s for " + what);
}

CampaignResult Campaign::Run() {
    const auto wallStart = std::chrono::steady_clock::now();
    result_ = {};
    result_.seed = options_.seed;
    result_.player = options_.player.name();
    result_.reactionMs = options_.player.casual() ? options_.player.reactionMs : 0;
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        std::string why;
        // tempDir_ being set marks the directory as the campaign's own: saves are then kept as
        // Throwaway, and the destructor removes it.
        dataDir_ = tempDir_ = eng::SafeFile::MakeTemporaryDirectory("castlewatch-campaign", why);
        if (dataDir_.empty()) eng::Log::Error("campaign: " + why);
    }
    SaveLoadSystem::SetDataDirectory(
        dataDir_, tempDir_.empty() ? SaveLoadSystem::Keep::Durable : SaveLoadSystem::Keep::Throwaway);
    CampaignSaves::Watch();

    // Without ads the machine is offline for the game and for the ads alike; with them it is
    // online whatever this machine's network, so every run of a seed is the same.
    const bool online = options_.ads;
    eng::Network::SetInterfaceSource(eng::Network::FixedSource(online));
    eng::ads::AdsRuntime::Get().Reset();
    eng::ads::AdsRuntime::Get().SetReachability([online] { return online; });

    eng::InputQueue::Get().Clear();
    eng::Time::Reset();
    // Seeded before the first scene is loaded, so that random draws made while it is built follow
    // the seed too.
    eng::Random::Seed(options_.seed);
    // The campaign's own draws, apart from the game's, so they leave its random numbers alone.
    closeDraws_.seed(options_.seed ^ 0x9e3779b97f4a7c15ull);
    eng::SceneManager::Get().Reset();
    RegisterGameScenes();
    eng::SceneManager::Get().LoadScene(0);

    int coinsAtStart = 0;
    try {
        // Frame is what sets scene_, so one has to run before anything is looked up by name.
        Frame();
        WaitForKingdom();
        if (KnightInfosController::Instance) coinsAtStart = KnightInfosController::Instance->totalCoins;
        int attempt = 0;
        int lastLevel = 0;
        for (;;) {
            const KnightInfosController* profile = KnightInfosController::Instance;
            // Capped at the last level asked for: a profile already at level 7 with untilLevel 5
            // plays level 5. Without a profile it starts at 1.
            const int level = std::min(profile ? profile->mapLevel : 1, options_.untilLevel);
            // Counts tries in a row on one level: levels 3, 3, 4 give attempts 1, 2, 1.
            attempt = level == lastLevel ? attempt + 1 : 1;
            lastLevel = level;
            // Tested before shopping and playing, so with maxAttempts 3 the run stops as the
            // fourth try would begin.
            if (attempt > options_.maxAttempts) {
                result_.stop = "max-attempts";
                break;
            }
            if (options_.shop) Shop();
            WatchOfferedCoins();
            ChooseLevel(level);
            CampaignAttempt a = PlayLevel(level, attempt);
            // What was bought since the last attempt is booked on this one, then cleared so that
            // the next starts from nothing.
            a.bought = std::move(bought_);
            a.spent = spent_;
            bought_.clear();
            spent_ = 0;
            result_.spent += a.spent;
            // A fault thrown while leaving ends the run before the attempt is counted as won,
            // reported or stored, though its spending is already in the total.
            LeaveLevel(a);
            if (a.result == "won") ++result_.levelsWon;
            if (options_.onAttempt) options_.onAttempt(a);
            result_.attempts.push_back(std::move(a));
            if (result_.attempts.back().result == "won" && level >= options_.untilLevel) {
                result_.stop = "done";
                break;
            }
        }
    } catch (const Stop& s) {
        // The code below still runs after a fault, so a stopped run also reports its coins, times
        // and hash.
        result_.fault = s.fault;
        result_.stop = "fault";
    }
    if (bot_) bot_->ReleaseAll();

    if (const KnightInfosController* p = KnightInfosController::Instance) result_.coins = p->totalCoins;
    // Coins at the end plus those spent, less those at the start: starting with 100, spending 250
    // and ending with 180 means 330 earned.
    result_.earned = result_.coins + result_.spent - coinsAtStart;
    result_.gameSeconds = eng::Time::preciseTime();
    result_.frames = frame_;
    // A save still on its way when the campaign stopped is part of what it left.
    SaveLoadSystem::FlushSaves();
    // Covers the attempts and then the bytes of the save. Wall time stays out of it, since it
    // differs between runs of the same seed.
    Fnv h;
    for (const CampaignAttempt& a : result_.attempts) h.Text(a.ToJson());
    // Only a file: a directory or a pipe where the save belongs is not read (nor waited on).
    std::error_code ec;
    // If there is no such file the test is false, and the hash covers the attempts alone.
    if (std::filesystem::is_regular_file(SaveLoadSystem::GetSavePath(), ec)) {
        std::ifstream save(SaveLoadSystem::GetSavePath(), std::ios::binary);
        h.Text(std::string((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>()));
    }
    result_.stateHash = h.h;
    result_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result_;
}

// ---- a battle ----------------------------------------------------------------------------

CampaignAttempt Campaign::PlayLevel(int level, int attempt) {
    level_ = level;
    attempt_ = attempt;
    CampaignAttempt a;
    a.seed = options_.seed;
    a.level = level;
    a.attempt = attempt;
    LevelManager* lm = LevelManager::Instance;
    // The map must already have opened this level; PlayLevel does not load it.
    if (!lm || lm->level != level)
        Fail("stuck", "the map button did not open level " + std::to_string(level));
    bot_ = std::make_unique<LevelBot>(*scene_, options_.player);
    const double start = eng::Time::preciseTime();
    if (const KnightInfosController* p = KnightInfosController::Instance) a.coinsBefore = p->totalCoins;

    auto homeShown = [lm] {
        return Shown(lm->btnToKingDom) || Shown(lm->btnToKingDomUpper) || Shown(lm->btnToKingDomLower);
    };
    const std::uint64_t scene = sceneLoads_;
    bool closedEarly = false;
    for (;;) {
        if (bot_) bot_->Step();
        Frame();
        // lm belongs to the scene that was active on entry, so this test comes before anything
        // reads lm after a frame.
        if (sceneLoads_ != scene)
            Fail("stuck", "level " + std::to_string(level) + " left without its panel's button");
        // An ad panel is dealt with before the level is looked at again. The bot lets go first, so
        // that it holds nothing while the panel is being closed.
        if (eng::ads::AdsRuntime::Get().panelOpen()) {
            if (bot_) bot_->ReleaseAll();
            CloseAdPanel(eng::ads::AdsRuntime::Get().screen().panel ==
                         eng::ads::AdScreen::Panel::RewardedVideo);
            continue;
        }
        // The revive offer is taken when there is one (only with the network on). Now and then
        // the video is closed before its end, as an impatient player would: that must not revive.
        if (options_.ads && Shown(lm->btnWatchAd)) {
            Tap(*lm->btnWatchAd);
            WaitFor([] { return eng::ads::AdsRuntime::Get().panelOpen(); }, 5, "the revive video to start");
            // One chance in three, until it has come up once in this level. After that closedEarly
            // short-circuits the test and no more numbers are drawn.
            if (!closedEarly && std::uniform_int_distribution<int>(0, 2)(closeDraws_) == 0) {
                closedEarly = true;
                // False means the reward was earned before the video could be closed, so the level
                // has to revive as after a full viewing.
                if (CloseVideoEarly(*lm)) {
                    a.videoClosedEarly = true;
                    continue;
                }
                WaitFor([lm] { return !Shown(lm->imgLose); }, 3, "the revive to take the lose panel away");
                a.revived = true;
                continue;
            }
            CloseAdPanel(true);
            WaitFor([lm] { return !Shown(lm->imgLose); }, 3, "the revive to take the lose panel away");
            a.revived = true;
            continue;
        }
        if (homeShown() && (lm->GetIsWon() || !Shown(lm->btnWatchAd) || !options_.ads)) break;
        // Called off only while still undecided: a decided level waits for its panel's buttons.
        const bool decided = lm->GetIsWon() || lm->GetCastleDead() || lm->GetKnightDead();
        // Measured on the game's clock. An undecided level ends here as a timeout; a decided one
        // gets 30 s more for its panel, so a limit of 300 becomes a "stuck" fault past 330.
        if (!decided && eng::Time::preciseTime() - start > options_.maxLevelSeconds) break;
        if (decided && eng::Time::preciseTime() - start > options_.maxLevelSeconds + 30)
            Fail("stuck", "the panel of level " + std::to_string(level) + " never offered a way back");
    }
    if (bot_) bot_->ReleaseAll();
    a.seconds = eng::Time::preciseTime() - start;
    // A win is tested first, and the castle is named before the knight if both have fallen.
    if (lm->GetIsWon())
        a.result = "won";
    else if (lm->GetCastleDead() || lm->GetKnightDead())
        a.result = "lost", a.lostBy = lm->GetCastleDead() ? "castle" : "knight";
    else
        a.result = "timeout";
    if (a.result == "won") a.stars = lm->GetLevelStars();
    if (const CastleController* c = CastleController::Instance)
        a.castleLeft = c->GetStartHealth() > 0 ? c->GetHealth() / c->GetStartHealth() : 0;
    if (const KnightInfosController* p = KnightInfosController::Instance)
        a.knightLevel = p->level, a.coinsAfter = p->totalCoins;
    return a;
}

// Returns true if the video was closed before its reward and the level stayed lost, false if the
// reward came first or the panel closed by itself.
bool Campaign::CloseVideoEarly(LevelManager& lm) {
    auto& ads = eng::ads::AdsRuntime::Get();
    // A moment drawn across the video's length, before its reward.
    const float length = ads.screen().secondsLeft;
    // For a 15 s video the moment lies between 0.2 and 14.7 s. The inner max keeps the upper bound
    // above the lower one for very short videos: a length of 0.4 gives 0.2 to 0.3.
    const float at = std::uniform_real_distribution<float>(0.2f, std::max(0.3f, length - 0.3f))(closeDraws_);
    // The video runs on frames while the level's clock stands still for it.
    const int frames = static_cast<int>(at * 60);
    // Stops early once the reward is earned or the panel is gone, so the test below can tell which
    // case it is.
    for (int i = 0; i < frames && !ads.screen().rewardEarned && ads.panelOpen(); ++i) Frame();
    if (ads.screen().rewardEarned || !ads.panelOpen()) {
        CloseAdPanel(true);
        return false;
    }
    Tap(Find("AdClose"));
    WaitFor([&ads] { return !ads.panelOpen(); }, 2, "the ad to close");
    // However long the game takes to answer, the castle and the knight stay fallen.
    for (int i = 0; i < 3 * 60; ++i) {
        // One of the two still fallen is enough to pass, since a level is lost by either.
        if (!lm.GetCastleDead() && !lm.GetKnightDead())
            Fail("revive", "a revive video closed after " + Fixed(at, 1) + " s of " + Fixed(length, 1) +
                               " s brought the level back");
        Frame();
    }
    return true;
}

void Campaign::LeaveLevel(const CampaignAttempt& a) {
    LevelManager* lm = LevelManager::Instance;
    // An undecided level has no end panel to leave by, hence the separate way out through the
    // pause panel and its confirmation.
    if (a.result == "timeout") {
        // Called off: the pause panel's exit is the way out.
        if (eng::GameObject* pause = scene_->FindObject("btnPause")) Tap(*pause);
        WaitFor([lm] { return Shown(lm->pauseBackground); }, 2, "the pause panel");
        TapNamed(*lm->pauseBackground, "btnExit");
        TapNamed(*lm->pauseBackground, "btnConfirmLeave");
    } else if (Shown(lm->btnToKingDom)) {
        Tap(*lm->btnToKingDom);
    } else if (Shown(lm->btnToKingDomUpper)) {
        Tap(*lm->btnToKingDomUpper);
    } else {
        // The last choice is not tested here; Tap raises a "button" fault if the widget is not
        // active.
        Tap(*lm->btnToKingDomLower);
    }
    WaitForKingdom();
}

// ---- pressing ----------------------------------------------------------------------------

eng::GameObject& Campaign::Find(const std::string& name) {
    // Fail throws, so the reference returned always points at an object.
    eng::GameObject* g = scene_ ? scene_->FindObject(name) : nullptr;
    if (!g) Fail("button", "no \"" + name + "\" on the screen");
    return *g;
}

// The first object named `name` below `parent`, nearest levels first.
eng::GameObject& Campaign::Child(eng::GameObject& parent, const std::string& name) {
    // Searches one depth at a time: level holds the objects being looked through, next their
    // children. The parent's own name is not compared.
    std::vector<eng::GameObject*> level{&parent}, next;
    while (!level.empty()) {
        for (eng::GameObject* g : level)
            for (eng::GameObject* c : g->children()) {
                if (c->name() == name) return *c;
                next.push_back(c);
            }
        level.swap(next);
        next.clear();
    }
    Fail("button", "no \"" + name + "\" on " + parent.name());
}

// Checks that a player could press the widget, then runs one frame so that the tap is played
// before the caller looks at the result. That frame may load another scene, so the widget should
// not be used afterwards without a fresh lookup.
void Campaign::Tap(eng::GameObject& widget) {
    const eng::Selectable* s = widget.GetComponent<eng::Selectable>();
    if (!s) Fail("button", widget.name() + " is not a button");
    if (!widget.activeInHierarchy()) Fail("button", widget.name() + " is not on the screen");
    eng::ScriptedInput::TapWidget(*s);
    Frame();
}

void Campaign::TapNamed(eng::GameObject& parent, const char* child) { Tap(Child(parent, child)); }
