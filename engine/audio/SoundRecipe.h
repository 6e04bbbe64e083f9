#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A readable description of one clip, read from a JSON file in content/audio. A recipe is a
// list of voices mixed together, then an optional echo, then normalised to a peak level.
// A voice is either one sound event (start, length, pitch contour) or a note sequence
// ("C4:1 E4+G4:2 | r:4") played on the voice's instrument at the recipe's tempo.
struct SoundRecipe {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };

    struct Envelope {
        float attack = 0.005f;  // seconds to full level
        float decay = 0.05f;    // seconds from full level down to sustain
        float sustain = 0.8f;   // level held until the note's gate ends
        float release = 0.05f;  // seconds from the gate's end to silence
    };
    struct PitchPoint {
        float time = 0;  // seconds from the event's start
        float hz = 440;
    };
    struct Note {
        float startBeat = 0;
        float beats = 1;
        std::vector<float> hz;  // one per chord tone; empty for a rest
    };
    struct Voice {
        Wave wave = Wave::Sine;
        float duty = 0.5f;  // square only: fraction of the period spent high
        float volume = 1.0f;
        float detune = 0;        // cents; adds a second oscillator this far above for a fuller tone
        float vibratoRate = 0;   // Hz
        float vibratoDepth = 0;  // semitones
        Envelope envelope;
        float lowpass = 0;     // cutoff Hz at the event's start; 0 = off
        float lowpassEnd = 0;  // cutoff at the event's end; 0 = same as start
        float highpass = 0;    // cutoff Hz; 0 = off
        // One sound event: start and length in seconds, pitch contour (exponential between points).
        float start = 0;
        float length = 0;
        std::vector<PitchPoint> pitch;
        // Or a note sequence: beats, and the fraction of each note that is held before release.
        std::vector<Note> notes;
        float sequenceBeats = 0;
        float gate = 0.9f;
        int octave = 0;  // shifts every note of the sequence
    };
    struct Echo {
        float delay = 0.2f;     // seconds
        float feedback = 0.3f;  // level of each repeat relative to the one before
        float mix = 0.3f;       // level of the first repeat
    };

    std::string clip;   // the clip's name, as the game asks for it
    bool loop = false;  // loops wrap their tails around so the seam is seamless
    float tempo = 120;  // beats per minute for note sequences
    int beatsPerBar = 4;
    int bars = 0;            // loop length; 0 = the longest sequence, rounded up to whole bars
    float peak = 0.5f;       // the rendered clip is scaled so its loudest sample sits here
    std::uint32_t seed = 1;  // for noise, so every build of a clip is identical
    std::vector<Voice> voices;
    std::optional<Echo> echo;

    // Parses a recipe. On failure returns nothing and sets `error` to "<field>: <problem>".
    static std::optional<SoundRecipe> Parse(std::string_view json, std::string& error);
};

// Frequency in Hz of a note name such as "A4", "F#3" or "Bb2"; nothing if it is not one.
std::optional<float> NoteFrequency(std::string_view name);

}  // namespace eng
