#pragma once

#include "engine/core/Component.h"

namespace eng {
class AudioClip;
class AudioSource;
class Slider;
class SoundBank;
}  // namespace eng

// The background music and every sound effect of a scene, and the two volume sliders.
// Effects are one-shots on one source, so any number of them overlap. The volumes come from
// the profile and go back into it when a slider moves; the profile's next save writes them.
//
// Its Start takes the profile's volumes, so the profile (which starts earlier) must be there.
class SoundManager : public eng::Component {
public:
    // The live sound manager; set in Awake.
    static SoundManager* Instance;
    // Calls one of the methods below on the live sound manager; a scene without sound (a
    // tool's, a test's own) stays silent.
    static void Call(void (SoundManager::*method)()) {
        if (Instance) (Instance->*method)();
    }

    SoundManager() = default;
    ~SoundManager() override;
    // Sets Instance and listens to the sliders.
    void Awake() override;
    // Takes the volumes, sets the sliders and starts the kingdom's or the levels' music.
    void Start() override;

    // Fills every clip field from `bank`, each by its own field name ("winSound", ...).
    void TakeClipsFrom(eng::SoundBank& bank);

    void PlayWinSound() { PlayEffect(winSound); }
    void PlayDefeatSound() { PlayEffect(defeatSound); }
    void PlayCoinSound() { PlayEffect(coinSound); }
    void PlayCastleHitSound() { PlayEffect(castleHitSound); }
    void PlayEnemyHitSound() { PlayEffect(enemyHitSound); }
    void PlayKnightHitSound() { PlayEffect(knightHitSound); }
    void PlayBoostSound() { PlayEffect(boostSound); }
    void PlayJump1Sound() { PlayEffect(jump1Sound); }
    void PlayJump2Sound() { PlayEffect(jump2Sound); }
    void PlayBurnSound() { PlayEffect(burnSound); }
    void PlayKnightDeadSound() { PlayEffect(knightDeadSound); }
    void PlayPigScreamSound() { PlayEffect(pigScreamSound); }
    void PlayBarrelBreakSound() { PlayEffect(barrelBreakSound); }
    void PlayExplosionSound() { PlayEffect(explosionSound); }
    void PlayCastleWarningSound() { PlayEffect(castleWarningSound); }
    void PlayLevelUpSound() { PlayEffect(levelUpSound); }

    // The music keeps running while muted, so unmuting picks it up where it has got to.
    void MuteMusicSource();
    void UnMuteMusicSource();

    // Bound to the sliders' value changes. They change the live volumes and the profile's,
    // and save nothing.
    void OnSliderSFXChange(const eng::Slider& slider);
    void OnSliderMusicChange(const eng::Slider& slider);
    // Writes the profile's volumes into the save file and nothing else of the profile, for a
    // level left midway: the setting outlasts the level, the level's unfinished gains do not.
    // Does nothing without a readable save or when the saved volumes already match.
    void SaveVolumes();

    float GetSfxVolume() const { return sfxVolume; }
    float GetMusicVolume() const { return musicVolume; }

    // Scene content; anything left unset is skipped.
    eng::Slider* sliderSFX = nullptr;
    eng::Slider* sliderMusic = nullptr;
    eng::AudioSource* musicSource = nullptr;
    eng::AudioSource* sfxSource = nullptr;
    // Set by the scene's builder (LevelLinks): whether this scene is a battle, for its music.
    // Unset, it is taken for the kingdom.
    bool (*inBattle)() = nullptr;
    const eng::AudioClip* forestSound = nullptr;
    const eng::AudioClip* levelSound = nullptr;
    const eng::AudioClip* winSound = nullptr;
    const eng::AudioClip* defeatSound = nullptr;
    const eng::AudioClip* coinSound = nullptr;
    const eng::AudioClip* castleHitSound = nullptr;
    const eng::AudioClip* enemyHitSound = nullptr;
    const eng::AudioClip* knightHitSound = nullptr;
    const eng::AudioClip* boostSound = nullptr;
    const eng::AudioClip* jump1Sound = nullptr;
    const eng::AudioClip* jump2Sound = nullptr;
    const eng::AudioClip* burnSound = nullptr;
    const eng::AudioClip* knightDeadSound = nullptr;
    const eng::AudioClip* pigScreamSound = nullptr;
    const eng::AudioClip* barrelBreakSound = nullptr;
    const eng::AudioClip* explosionSound = nullptr;
    const eng::AudioClip* castleWarningSound = nullptr;
    const eng::AudioClip* levelUpSound = nullptr;

private:
    void PlayEffect(const eng::AudioClip* clip);

    float sfxVolume = 0.5f;
    float musicVolume = 0.5f;
};
