/*
 * Plays one map level headless: the constructor picks the profile and data directory, sets up
 * recording or replay, builds the scene and runs the first frame. Step then advances a frame at a
 * time, Play loops it until Finished, and Describe turns the state of the level's controllers into
 * an Outcome. Problems during setup do not throw; they are kept as text and handed out with the
 * Outcome. The data directory, button queue, network source and controller instances are shared by
 * the whole process, so two runs alive at once would disturb each other.
 */
#include "game/bot/LevelRun.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Scene.h"
#include "engine/core/TestScene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Network.h"
#include "engine/time/Time.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/InputRecorder.h"
#include "game/bot/LevelBot.h"
#include "game/bot/StageProfile.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/EnemiesManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfosStream.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/replay/FieldHash.h"
#include "game/replay/ReplayFile.h"
#include "game/scenes/LevelScene.h"

namespace {

// Makes text fit inside a JSON string: quotes and backslashes get a backslash, and control
// characters such as a newline become a space, which also keeps the output on one line.
std::string Esc(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Without the cast, a signed char would turn the bytes of non-ASCII UTF-8 text negative,
        // and they would be blanked as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

// The order matters: options are settled first, then the save is put on disk, then the scene is
// built and its first frame loads that save. An error does not stop the sequence, so a caller has
// to look at Outcome::error. When this returns, one frame has already been played.
LevelRun::LevelRun(Options options) : options_(std::move(options)) {
    std::optional<GameInfos> replayed;
    if (const ReplayFile* r = options_.replay) {
        // A replay plays itself: nobody else touches the buttons, on its own record and seed.
        options_.level = r->level;
        // Finished reads the recording's frame count through this pointer on each call, so the
        // ReplayFile has to outlive the run.
        options_.seed = r->seed;
        options_.bot = false;
        options_.record = false;
        options_.profile = Profile::Saved;
        options_.maxSeconds = r->maxSeconds > 0 ? r->maxSeconds : 1e9f;
        // If the record does not read, the profile chosen further down falls through to the
        // default one, as Saved is neither Stage nor Owned.
        replayed = r->Record();
        if (!replayed) error_ = "the replay's saved record does not read";
        if (r->network) {
            // A made-up interface: up and running on a public address, or none at all.
            const bool online = *r->network;
            // Setting a source returns the one it displaces, which the destructor puts back. A
            // recording that holds no network state leaves this pointer null and the source
            // untouched.
            previousNetwork_ = std::make_unique<eng::Network::InterfaceSource>(
                eng::Network::SetInterfaceSource(eng::Network::FixedSource(online)));
        }
    }
    const int maxLevel = Constants().MAX_MAP_LEVEL;
    if (options_.level < 1 || options_.level > maxLevel) {
        // The message is built before the level is clamped, so it names the number that was asked
        // for: 0 is reported as 0 and then played as level 1.
        error_ = "no map level " + std::to_string(options_.level) + " (levels are 1.." +
                 std::to_string(maxLevel) + ")";
        options_.level = options_.level < 1 ? 1 : maxLevel;
    }
    if (options_.profile == Profile::Saved && !options_.replay) {
        // Without a directory, the game's own data directory, never the one we were started in.
        if (!options_.dataDir.empty()) SaveLoadSystem::SetDataDirectory(options_.dataDir);
    } else {
        std::string why;
        tempDir_ = eng::SafeFile::MakeTemporaryDirectory("castlewatch-play", why);
        if (tempDir_.empty()) {
            error_ = why;
        } else {
            // The directory has to be switched before SaveGame, or the made-up profile would land
            // in whichever directory was in use before.
            SaveLoadSystem::SetDataDirectory(tempDir_, SaveLoadSystem::Keep::Throwaway);
            // A replay's own record comes first, then the profile option. A stageLevel of 0 or
            // less means the level being played, so level 30 with stageLevel 10 plays map 30 with
            // a profile grown for 10.
            const GameInfos g =
                replayed ? *replayed
                : options_.profile == Profile::Stage
                    ? StageProfile::ForLevel(options_.stageLevel > 0 ? options_.stageLevel : options_.level)
                : options_.profile == Profile::Owned
                    ? StageProfile::Owned(options_.stageLevel > 0 ? options_.stageLevel : options_.level)
                    : Constants().GetDefaultGameInfos();
            if (!SaveLoadSystem::SaveGame(g)) error_ = "could not write the profile to " + tempDir_;
        }
    }
    if (options_.record) {
        // Read back from disk before the level runs, because the level may save over it. Defaults
        // stand in when there is no readable save.
        std::optional<GameInfos> saved = SaveLoadSystem::ReadSaveFile(SaveLoadSystem::GetSavePath()).infos;
        startRecord_ = GameInfosStream::Write(saved ? *saved : Constants().GetDefaultGameInfos());
        network_ = eng::Network::IsReachable();
    }
    // Presses left in the shared queue by earlier play would otherwise reach this level's first
    // frame.
    eng::InputQueue::Get().Clear();
    const int level = options_.level;
    std::string* err = &error_;
    // The builder writes through a pointer to error_, which stays valid because a LevelRun can be
    // neither copied nor moved. An earlier setup error is kept in preference to one from the level
    // file.
    test_ = std::make_unique<eng::TestScene>(
        [level, err](eng::Scene& s) {
            std::string e;
            LevelScene::Build(s, level, &e);
            if (!e.empty() && err->empty()) *err = e;
        },
        options_.seed, level + 1, "Level" + std::to_string(level));
    if (options_.bot) bot_ = std::make_unique<LevelBot>(test_->scene(), options_.player);
    // Both count frames from the one about to run, the first of the level.
    if (options_.record) eng::InputRecorder::Start();
    if (options_.replay) eng::InputPlayer::Start(options_.replay->input);
    // The profile loads in the first frame's Start; the coins are counted from there.
    test_->Frame();
    ++frames_;
    if (KnightInfosController::Instance) startCoins_ = KnightInfosController::Instance->totalCoins;
}

LevelRun::~LevelRun() {
    // TakeReplay clears the record flag, so a recorder it has already stopped is not stopped again
    // here.
    if (options_.record) eng::InputRecorder::Stop();
    if (options_.replay) eng::InputPlayer::Stop();
    if (previousNetwork_) eng::Network::SetInterfaceSource(std::move(*previousNetwork_));
    // The bot was built on a reference to the scene, so it goes first. The temporary directory is
    // removed last, once the scene that used it is gone.
    bot_.reset();
    test_.reset();
    eng::InputQueue::Get().Clear();
    if (!tempDir_.empty()) {
        // The error_code overload reports failure instead of throwing, as an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

eng::Scene& LevelRun::scene() const { return test_->scene(); }

const std::vector<LevelBot::Foe>* LevelRun::foes() const { return bot_ ? &bot_->foes() : nullptr; }

void LevelRun::Step() {
    if (bot_) bot_->Step();
    test_->Frame();
    ++frames_;
    // The constructor's frame counts too, so the first trace comes after 59 calls to Step.
    if (options_.trace && frames_ % 60 == 0) Trace();
}

// Each controller may be absent; its values then print as zero or its line is left out. The list
// of foes comes from the bot, so it is empty in a replay.
void LevelRun::Trace() const {
    const KnightController* k = KnightController::Instance;
    const CastleController* c = CastleController::Instance;
    std::string foes;
    if (bot_)
        for (const LevelBot::Foe& f : bot_->foes()) {
            // snprintf cuts an entry at 95 characters, so a long object name is shortened instead
            // of overrunning the buffer. A star marks a foe the bot counts as at the castle.
            char b[96];
            std::snprintf(b, sizeof b, " %s%.1f(%s %.0f)", f.atCastle ? "*" : "", f.x,
                          f.object->name().c_str(), f.health);
            foes += b;
        }
    if (k)
        std::fprintf(stderr,
                     "  v=(%.2f,%.2f) attacking=%d canMove=%d running=%d jumping=%d grounded=%d buff=%d "
                     "skill=%d L=%d R=%d\n",
                     k->rigidBody ? k->rigidBody->velocity().x : 0.0f,
                     k->rigidBody ? k->rigidBody->velocity().y : 0.0f, k->isAttacking, k->canMove,
                     k->isRunning, k->isJumping, k->isGrounded, k->isUsingBuff, k->isUsingSkill,
                     k->isButtonMoveLeftPressed, k->isButtonMoveRightPressed);
    if (k && KnightInfosController::Instance)
        std::fprintf(stderr, "  covers 1=%d 2=%d 3=%d cost 1=%.0f 2=%.0f 3=%.0f\n", k->isSkill1Disable,
                     k->isSkill2Disable, k->isSkill3Disable, KnightInfosController::Instance->skill1Energy,
                     KnightInfosController::Instance->skill2Energy,
                     KnightInfosController::Instance->skill3Energy);
    std::fprintf(stderr, "t=%6.1f knight x=%5.1f hp=%5.1f en=%4.1f %s castle=%5.1f waves=%d foes:%s\n",
                 eng::Time::time(), k ? k->transform().position().x : 0.0f, k ? k->health : 0.0f,
                 k ? k->energy : 0.0f, k && k->isFacingRight ? "R" : "L", c ? c->GetHealth() : 0.0f,
                 EnemiesManager::Instance ? EnemiesManager::Instance->GetCurrentWage() : 0, foes.c_str());
}

bool LevelRun::Finished() const {
    const LevelManager* lm = LevelManager::Instance;
    // Without a level manager no panel could ever show, so the run counts as over and Play's loop
    // ends at once.
    if (!lm) return true;
    // A player may stay on a panel and press on (a revive, the next level): a replay runs to
    // the recording's last frame, whatever shows.
    if (options_.replay) return frames_ >= static_cast<int>(options_.replay->frames);
    if ((lm->imgWin && lm->imgWin->activeSelf()) || (lm->imgLose && lm->imgLose->activeSelf())) return true;
    return eng::Time::time() >= options_.maxSeconds;
}

LevelRun::Outcome LevelRun::Play() {
    // A count taken before the loop tells a save made by this level from one that had finished
    // earlier, which LastSaveReport alone could not do.
    const std::uint64_t savesBefore = SaveLoadSystem::FinishedSaves();
    while (!Finished()) Step();
    if (bot_) bot_->ReleaseAll();
    // Taken before the flush, so the figures describe the last frame played; the save result is
    // filled in afterwards.
    Outcome o = Current();
    // The level's save goes to disk off the frame; the outcome waits for it.
    SaveLoadSystem::FlushSaves();
    // A profile of its own saves into a directory deleted with the run: only a failure is news.
    o.throwaway = !tempDir_.empty();
    if (SaveLoadSystem::FinishedSaves() != savesBefore) {
        const SaveLoadSystem::SaveReport r = SaveLoadSystem::LastSaveReport();
        // A successful save in a throwaway directory leaves saved unset, so the JSON shows
        // throwaway without a saved key. A failed one is reported in both cases.
        if (!o.throwaway || !r.ok) o.saved = r.ok;
        if (!r.ok) o.saveError = r.error;
    }
    return o;
}

LevelRun::Outcome LevelRun::Current() const {
    Outcome o = Describe(options_.level, frames_, startCoins_);
    o.error = error_;
    return o;
}

// Meant for a run started with record, since the starting save and network state are captured just
// then. The frame count includes the constructor's frame, and a replay counts its own the same
// way, so both stop on the same frame and their state hashes can be compared.
ReplayFile LevelRun::TakeReplay() {
    ReplayFile f;
    f.level = options_.level;
    f.seed = options_.seed;
    f.maxSeconds = options_.maxSeconds;
    f.network = network_;
    f.record = startRecord_;
    f.input = eng::InputRecorder::Stop();
    f.frames = static_cast<std::uint32_t>(frames_);
    f.stateHash = StateHash();
    options_.record = false;
    return f;
}

// Reads the controller instances directly, so it also works for a level that no LevelRun drives.
// Figures whose controller is absent keep their zero defaults.
LevelRun::Outcome LevelRun::Describe(int level, int frames, int startCoins) {
    Outcome o;
    o.level = level;
    o.seconds = eng::Time::time();
    o.frames = frames;
    const LevelManager* lm = LevelManager::Instance;
    // A win is tested before a loss, and the castle is named when both castle and knight are dead.
    // Everything else is a timeout, including a level still in progress when Current is called.
    if (lm && lm->GetIsWon())
        o.result = "won";
    else if (lm && (lm->GetCastleDead() || lm->GetKnightDead()))
        o.result = "lost", o.lostBy = lm->GetCastleDead() ? "castle" : "knight";
    else
        o.result = "timeout";
    if (o.won() && lm) o.stars = lm->GetLevelStars();
    if (const CastleController* c = CastleController::Instance)
        o.castleHealth = c->GetHealth(), o.castleStartHealth = c->GetStartHealth();
    if (const KnightController* k = KnightController::Instance)
        o.knightHealth = k->health, o.knightStartHealth = k->startHealth;
    if (const KnightInfosController* p = KnightInfosController::Instance)
        o.knightLevel = p->level, o.coins = p->totalCoins - startCoins;
    if (const EnemiesManager* em = EnemiesManager::Instance)
        o.wavesBeaten = em->GetCurrentWage(), o.totalWaves = em->GetTotalWages();
    o.stateHash = FieldHash(frames);
    return o;
}

std::uint64_t LevelRun::StateHash() const { return FieldHash(frames_); }

// Keys for lostBy, saved, throwaway, saveError and error appear just when they have something to
// tell, so a reader must accept their absence.
std::string LevelRun::Outcome::ToJson() const {
    std::ostringstream s;
    // Six significant digits, not six decimals: 123.4567 is written as 123.457.
    s.precision(6);
    s << "{\"level\": " << level << ", \"result\": \"" << result << "\"";
    if (!lostBy.empty()) s << ", \"lostBy\": \"" << lostBy << "\"";
    s << ", \"seconds\": " << seconds << ", \"frames\": " << frames << ", \"castleHealth\": " << castleHealth
      << ", \"castleStartHealth\": " << castleStartHealth << ", \"knightHealth\": " << knightHealth
      << ", \"knightStartHealth\": " << knightStartHealth << ", \"knightLevel\": " << knightLevel
      << ", \"wavesBeaten\": " << wavesBeaten << ", \"totalWaves\": " << totalWaves
      << ", \"coins\": " << coins << ", \"stars\": " << stars << ", \"stateHash\": \"";
    // Sixteen hex digits and the terminator. The hash goes out as a string because many JSON
    // readers hold numbers as doubles, which cannot represent every 64-bit value exactly.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(stateHash));
    s << hex << "\"";
    if (saved) s << ", \"saved\": " << (*saved ? "true" : "false");
    if (throwaway) s << ", \"throwaway\": true";
    if (!saveError.empty()) s << ", \"saveError\": \"" << Esc(saveError) << "\"";
    if (!error.empty()) s << ", \"error\": \"" << Esc(error) << "\"";
    s << "}";
    return s.str();
}
