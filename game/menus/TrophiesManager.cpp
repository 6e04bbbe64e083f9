/*
 * Works out which trophies are won from the profile's star counts and paints the result onto the
 * trophy screen. OpenTrophy runs the two stage tests for each stage, then reaches the matching
 * cover and caption through DisableField and CaptionField. Those return the address of a member
 * pointer, so the panel builder fills the same slots that OpenTrophy later reads.
 */
#include "game/menus/TrophiesManager.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/profile/KnightInfosController.h"

TrophiesManager* TrophiesManager::Instance = nullptr;

namespace {

const eng::Color kWonGreen{90 / 255.0f, 212 / 255.0f, 55 / 255.0f, 1};
const eng::Color kNotWonYellow{215 / 255.0f, 224 / 255.0f, 52 / 255.0f, 1};

// Every level of the stage has at least `minStars`.
bool StageHasAtLeast(int stage, const std::vector<std::int32_t>& levelStars, int minStars) {
    if (stage < 1 || stage > TrophiesManager::kStages) return false;
    // Level n is kept at index n - 1. Stage 2 therefore starts at 15 * 1 = 15 and ends before 30,
    // which is levels 16 to 30.
    const std::size_t first = static_cast<std::size_t>(TrophiesManager::kLevelsPerStage * (stage - 1));
    const std::size_t end = first + TrophiesManager::kLevelsPerStage;
    // Keeps the loop below inside the record: stage 3 needs 45 entries, so a record of 40 can win
    // stages 1 and 2 only.
    if (levelStars.size() < end) return false;
    for (std::size_t i = first; i < end; ++i)
        if (levelStars[i] < minStars) return false;
    return true;
}

}  // namespace

TrophiesManager::~TrophiesManager() {
    // Clears the pointer only while it still names this object, so a manager that woke later stays
    // reachable.
    if (Instance == this) Instance = nullptr;
}

void TrophiesManager::Awake() { Instance = this; }

bool TrophiesManager::IsStageNormalUnlocked(int stage, const std::vector<std::int32_t>& levelStars) {
    // A star count is 0..3, so "not 0" is "at least 1" for any record the game writes; a
    // negative count from a hand-edited save wins nothing either.
    return StageHasAtLeast(stage, levelStars, 1);
}

bool TrophiesManager::IsStageHardUnlocked(int stage, const std::vector<std::int32_t>& levelStars) {
    return StageHasAtLeast(stage, levelStars, 3);
}

eng::GameObject** TrophiesManager::DisableField(int stage, bool hard) {
    eng::GameObject** fields[kStages][2] = {
        {&imgTrophy1NormalDisable, &imgTrophy1HardDisable},
        {&imgTrophy2NormalDisable, &imgTrophy2HardDisable},
        {&imgTrophy3NormalDisable, &imgTrophy3HardDisable},
        {&imgTrophy4NormalDisable, &imgTrophy4HardDisable},
        {&imgTrophy5NormalDisable, &imgTrophy5HardDisable},
    };
    if (stage < 1 || stage > kStages) return nullptr;
    return fields[stage - 1][hard ? 1 : 0];
}

eng::Text** TrophiesManager::CaptionField(int stage, bool hard) {
    eng::Text** fields[kStages][2] = {
        {&txtTrophy1Normal, &txtTrophy1Hard}, {&txtTrophy2Normal, &txtTrophy2Hard},
        {&txtTrophy3Normal, &txtTrophy3Hard}, {&txtTrophy4Normal, &txtTrophy4Hard},
        {&txtTrophy5Normal, &txtTrophy5Hard},
    };
    if (stage < 1 || stage > kStages) return nullptr;
    return fields[stage - 1][hard ? 1 : 0];
}

void TrophiesManager::OpenTrophy() {
    eng::Log::Debug("in");
    // Static, so the reference taken below stays valid. Being empty it fails both tests for every
    // stage, which leaves all trophies covered when there is no profile.
    static const std::vector<std::int32_t> kNoStars;
    const KnightInfosController* profile = KnightInfosController::Instance;
    const std::vector<std::int32_t>& stars = profile && profile->levelStars ? *profile->levelStars : kNoStars;
    for (int s = 1; s <= kStages; ++s) {
        const bool won[2] = {IsStageNormalUnlocked(s, stars), IsStageHardUnlocked(s, stars)};
        for (int kind = 0; kind < 2; ++kind) {
            // The outer pointer needs no test because s stays within 1..kStages, but the widget
            // itself may not be wired. With two stars on every level of a stage, the normal cover
            // goes and the hard one stays.
            if (eng::GameObject* cover = *DisableField(s, kind == 1)) cover->SetActive(!won[kind]);
            if (eng::Text* caption = *CaptionField(s, kind == 1))
                caption->SetColor(won[kind] ? kWonGreen : kNotWonYellow);
        }
    }
}
