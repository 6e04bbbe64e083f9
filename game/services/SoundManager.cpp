/*
 * Plays a scene's music and effects and keeps two volumes in step between the sliders, the audio
 * sources and the player's profile. Awake hooks the sliders, then Start takes the profile's
 * volumes and begins the music; after that each slider move updates source and profile in memory.
 * The disk is touched only by SaveVolumes. Sources, sliders and profile are optional, and steps
 * that need an absent one are skipped.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/ui/Slider.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"

SoundManager* SoundManager::Instance = nullptr;

namespace {

// Pairs a bank name with a pointer to member, so one loop in TakeClipsFrom can fill the fields; a
// new clip needs a row in the table as well as its field.
struct ClipField {
    const char* name;
    const eng::AudioClip* SoundManager::*field;
};

// In declaration order; the names are the clips' names in the sound bank.
constexpr ClipField kClipFields[] = {
    {"forestSound", &SoundManager::forestSound},
    {"levelSound", &SoundManager::levelSound},
    {"winSound", &SoundManager::winSound},
    {"defeatSound", &SoundManager::defeatSound},
    {"coinSound", &SoundManager::coinSound},
    {"castleHitSound", &SoundManager::castleHitSound},
    {"enemyHitSound", &SoundManager::enemyHitSound},
    {"knightHitSound", &SoundManager::knightHitSound},
    {"boostSound", &SoundManager::boostSound},
    {"jump1Sound", &SoundManager::jump1Sound},
    {"jump2Sound", &SoundManager::jump2Sound},
    {"burnSound", &SoundManager::burnSound},
    {"knightDeadSound", &SoundManager::knightDeadSound},
    {"pigScreamSound", &SoundManager::pigScreamSound},
    {"barrelBreakSound", &SoundManager::barrelBreakSound},
    {"explosionSound", &SoundManager::explosionSound},
    {"castleWarningSound", &SoundManager::castleWarningSound},
    {"levelUpSound", &SoundManager::levelUpSound},
};

}  // namespace

SoundManager::~SoundManager() {
    // Another manager's Awake may already have taken Instance, so it is cleared only while it
    // still points here.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::TakeClipsFrom(eng::SoundBank& bank) {
    // Only addresses are kept, so the bank has to outlive this manager's use of the clips.
    for (const ClipField& f : kClipFields) this->*f.field = &bank.Get(f.name);
    // Converted for the device now (once per device): a first play mid-battle would allocate.
    bank.PrepareAll();
}

void SoundManager::Awake() {
    Instance = this;
    // The sliders live and die with this scene, as the manager does.
    if (sliderSFX) sliderSFX->onValueChanged.AddListener([this](float) { OnSliderSFXChange(*sliderSFX); });
    if (sliderMusic)
        sliderMusic->onValueChanged.AddListener([this](float) { OnSliderMusicChange(*sliderMusic); });
}

void SoundManager::Start() {
    if (const KnightInfosController* profile = KnightInfosController::Instance) {
        sfxVolume = profile->sfxVolume;
        musicVolume = profile->musicVolume;
    }
    // Moving a slider reports back through the handlers above, which store the same value
    // (clamped to the slider's range).
    if (sliderSFX) sliderSFX->SetValue(sfxVolume);
    if (sliderMusic) sliderMusic->SetValue(musicVolume);

    // The sources are also set directly, since a scene may have no sliders to pass the volumes on.
    // With inBattle unset the scene counts as the kingdom and gets forestSound. The clip field is
    // read here, so TakeClipsFrom must run before Start.
    if (musicSource) {
        musicSource->SetVolume(musicVolume);
        const bool kingdom = !inBattle || !inBattle();
        musicSource->SetClip(kingdom ? forestSound : levelSound);
        musicSource->Play();
    }
    if (sfxSource) sfxSource->SetVolume(sfxVolume);
}

void SoundManager::PlayEffect(const eng::AudioClip* clip) {
    if (!sfxSource || !clip) return;
    sfxSource->PlayOneShot(*clip);
}

void SoundManager::MuteMusicSource() {
    if (musicSource) musicSource->SetMute(true);
}

void SoundManager::UnMuteMusicSource() {
    if (musicSource) musicSource->SetMute(false);
}

void SoundManager::OnSliderSFXChange(const eng::Slider& slider) {
    sfxVolume = slider.value();
    if (sfxSource) sfxSource->SetVolume(sfxVolume);
    if (KnightInfosController::Instance) KnightInfosController::Instance->sfxVolume = sfxVolume;
}

void SoundManager::OnSliderMusicChange(const eng::Slider& slider) {
    musicVolume = slider.value();
    if (musicSource) musicSource->SetVolume(musicVolume);
    if (KnightInfosController::Instance) KnightInfosController::Instance->musicVolume = musicVolume;
}

void SoundManager::SaveVolumes() {
    const KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    // The save is read afresh and only its two volumes are replaced, so other changes held in the
    // live profile are not written along with them. If the file and the profile both hold 0.5 and
    // 0.8, nothing is written.
    std::optional<GameInfos> saved = SaveLoadSystem::LoadGame();
    if (!saved || (saved->sfxVolume == profile->sfxVolume && saved->musicVolume == profile->musicVolume))
        return;
    saved->sfxVolume = profile->sfxVolume;
    saved->musicVolume = profile->musicVolume;
    SaveLoadSystem::SaveGame(*saved);
}
