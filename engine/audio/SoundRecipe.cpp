/*
 * Turns the JSON text of a sound recipe into a checked SoundRecipe, or into one message naming the
 * field at fault. Parse is the way in: it reads the text, wraps the root in a Reader and passes
 * each voice to ParseVoice, which fills in defaults and calls the wave, envelope, pitch and note
 * parsers. The first broken rule throws a FieldError through all of them to Parse, so a
 * half-filled recipe is never returned. Order counts: beatsPerBar is read before the voices and a
 * voice's octave before its notes, since ParseNotes uses both.
 */
#include "engine/audio/SoundRecipe.h"

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace eng {

using nlohmann::json;

// Accepts a capital letter, at most one # or b, an optional minus and exactly one octave digit, so
// "a4", "C" and "C10" are refused.
std::optional<float> NoteFrequency(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        semitone += 1, ++i;
    else if (name[i] == 'b')
        semitone -= 1, ++i;
    // A bare "A#" ends here; without this check the next line would read past the end of the name.
    if (i >= name.size()) return std::nullopt;
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = (name[i] - '0') * (negative ? -1 : 1);
    // Semitones count from C, so A4 is 12 * 5 + 9 = 69 and gives 440 Hz, and F#3 is 12 * 4 + 6 =
    // 54, about 185 Hz. An accidental may cross the octave: B#4 is 12 * 5 + 12 = 72, the same as
    // C5.
    int midi = 12 * (octave + 1) + semitone;
    return float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

namespace {

// Thrown by Reader::Fail and caught in Parse, whose error text is this exception's message.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Walks the JSON with the path of the current field, so every complaint names its field.
class Reader {
public:
    // Keeps a reference to the JSON, not a copy, so the parsed document must outlive every Reader
    // made from it.
    Reader(const json& j, std::string path) : j_(j), path_(std::move(path)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw FieldError(Join(field) + ": " + what);
    }
    // An empty field means the value itself. Within "voices[1]", the field "freq[0]" becomes
    // "voices[1].freq[0]".
    std::string Join(const std::string& field) const {
        if (path_.empty()) return field;
        if (field.empty()) return path_;
        return field[0] == '[' ? path_ + field : path_ + "." + field;
    }
    // Call this before the other readers: it proves that the value is an object, and it turns a
    // misspelt optional key into an error where the default would otherwise be used silently. A
    // new field has to be added to the caller's list as well as parsed.
    void OnlyKeys(std::initializer_list<const char*> allowed) const {
        if (!j_.is_object()) Fail("", "must be an object");
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) Fail(it.key(), "unknown field");
        }
    }
    bool Has(const char* key) const { return j_.contains(key); }
    const json& At(const char* key) const { return j_.at(key); }
    Reader Child(const char* key) const { return Reader(j_.at(key), Join(key)); }

    // The fallback is returned as it is, without a range check, so a caller may pass a default
    // outside its own limits.
    float Number(const char* key, float fallback, float min, float max) const {
        if (!Has(key)) return fallback;
        const json& v = j_.at(key);
        if (!v.is_number()) Fail(key, "must be a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            std::ostringstream s;
            s << "must be between " << min << " and " << max << " (is " << d << ")";
            Fail(key, s.str());
        }
        return float(d);
    }
    // Zero passes Number's range and is refused here, but only if the key is present. The test is
    // on the narrowed float, so 1e-50, which becomes 0, is refused too.
    float Positive(const char* key, float fallback, float max) const {
        float v = Number(key, fallback, 0, max);
        if (Has(key) && v <= 0) Fail(key, "must be above 0");
        return v;
    }
    std::string String(const char* key) const {
        const json& v = j_.at(key);
        if (!v.is_string()) Fail(key, "must be a string");
        return v.get<std::string>();
    }
    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!j_.at(key).is_boolean()) Fail(key, "must be true or false");
        return j_.at(key).get<bool>();
    }

private:
    const json& j_;
    std::string path_;
};

SoundRecipe::Wave ParseWave(const Reader& r) {
    if (!r.Has("wave")) r.Fail("wave", "missing (sine, square, saw, triangle or noise)");
    std::string w = r.String("wave");
    if (w == "sine") return SoundRecipe::Wave::Sine;
    if (w == "square") return SoundRecipe::Wave::Square;
    if (w == "saw") return SoundRecipe::Wave::Saw;
    if (w == "triangle") return SoundRecipe::Wave::Triangle;
    if (w == "noise") return SoundRecipe::Wave::Noise;
    // Fail is marked noreturn, so no return statement is needed after it; ParseHz ends the same
    // way.
    r.Fail("wave", "unknown wave \"" + w + "\" (sine, square, saw, triangle or noise)");
}

SoundRecipe::Envelope ParseEnvelope(const Reader& r) {
    r.OnlyKeys({"attack", "decay", "sustain", "release"});
    // Starts from the struct's defaults, so a recipe that gives only "release" keeps the default
    // attack, decay and sustain.
    SoundRecipe::Envelope e;
    e.attack = r.Number("attack", e.attack, 0, 10);
    e.decay = r.Number("decay", e.decay, 0, 10);
    e.sustain = r.Number("sustain", e.sustain, 0, 1);
    e.release = r.Number("release", e.release, 0, 10);
    return e;
}

float ParseHz(const Reader& r, const json& v, const std::string& field) {
    if (v.is_number()) {
        double hz = v.get<double>();
        if (!(hz > 0 && hz < 20000)) r.Fail(field, "frequency must be between 0 and 20000 Hz");
        return float(hz);
    }
    if (v.is_string()) {
        // Note names skip the range check above; the highest one, B#9, is about 16744 Hz and lies
        // within it anyway.
        if (auto hz = NoteFrequency(v.get<std::string>())) return *hz;
        r.Fail(field, "\"" + v.get<std::string>() + "\" is not a note name (like A4, F#3, Bb2)");
    }
    r.Fail(field, "must be a frequency in Hz or a note name");
}

// "freq": 440 | "A4" | [[time, hz-or-note], ...]
std::vector<SoundRecipe::PitchPoint> ParsePitch(const Reader& r) {
    const json& v = r.At("freq");
    std::vector<SoundRecipe::PitchPoint> points;
    if (!v.is_array()) {
        // A plain value becomes a contour of one point at time 0, so later code sees a list in
        // either case.
        points.push_back({0, ParseHz(r, v, "freq")});
        return points;
    }
    if (v.empty()) r.Fail("freq", "needs at least one point");
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string field = "freq[" + std::to_string(i) + "]";
        const json& p = v[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number())
            r.Fail(field, "must be [seconds, frequency]");
        float t = p[0].get<float>();
        // Equal times are allowed, which lets two points describe a sudden jump in pitch. The
        // first point may lie later than 0.
        if (t < 0 || (!points.empty() && t < points.back().time))
            r.Fail(field, "times must start at 0 or later and never go back");
        points.push_back({t, ParseHz(r, p[1], field)});
    }
    return points;
}

// Parses "C4:1 E4+G4:2 | r:4" into notes; bar lines must enclose whole bars.
void ParseNotes(const Reader& r, SoundRecipe::Voice& voice, int beatsPerBar) {
    const json& v = r.At("notes");
    if (!v.is_string()) r.Fail("notes", "must be a string of notes like \"C4:1 E4+G4:2 | r:4\"");
    std::istringstream in(v.get<std::string>());
    std::string token;
    // With four beats to a bar, "C4 E4+G4:3 | r:4" puts C4 at beat 0 for one beat, the chord at 1
    // for three and the rest at 4, and sequenceBeats ends at 8.
    float beat = 0, barStart = 0;
    int bar = 1;
    bool sawBarLine = false;
    auto closeBar = [&]() {
        // The tolerance lets rounded fractions pass: twelve notes of 0.3333 add up to 3.9996 beats
        // and still fill a bar of four. The next bar is measured from the beat actually reached,
        // so the error doesn't build up from bar to bar.
        if (std::fabs((beat - barStart) - float(beatsPerBar)) > 1e-3f) {
            std::ostringstream s;
            s << "bar " << bar << " holds " << (beat - barStart) << " beats, expected " << beatsPerBar;
            r.Fail("notes", s.str());
        }
        barStart = beat;
        ++bar;
    };
    while (in >> token) {
        if (token == "|") {
            closeBar();
            sawBarLine = true;
            continue;
        }
        std::string pitch = token;
        float beats = 1;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            pitch = token.substr(0, colon);
            std::string len = token.substr(colon + 1);
            char* end = nullptr;
            beats = std::strtof(len.c_str(), &end);
            // "C4:" needs the empty test, because strtof then stops at the terminator as if all
            // had been read. Writing !(beats > 0) also refuses "nan", which strtof accepts.
            if (len.empty() || *end != '\0' || !(beats > 0) || beats > 64)
                r.Fail("notes", "\"" + token + "\": length must be a number of beats above 0");
        }
        SoundRecipe::Note note;
        note.startBeat = beat;
        note.beats = beats;
        // Only a whole token of "r" is a rest; it keeps its place in time with an empty hz list.
        // In "r+C4" the r is looked up as a note and refused.
        if (pitch != "r") {
            std::size_t from = 0;
            // The test is <= so that a trailing plus, as in "E4+", still yields an empty last
            // name, which is then reported instead of ignored.
            while (from <= pitch.size()) {
                std::size_t plus = pitch.find('+', from);
                std::string name =
                    pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                auto hz = NoteFrequency(name);
                if (!hz)
                    r.Fail("notes", "\"" + token + "\": \"" + name +
                                        "\" is not a note name (like A4, F#3, Bb2, or r for a rest)");
                // Each octave doubles or halves the pitch: with octave -1, A4 is stored as 220 Hz.
                note.hz.push_back(*hz * std::pow(2.0f, float(voice.octave)));
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        voice.notes.push_back(std::move(note));
        beat += beats;
    }
    if (voice.notes.empty()) r.Fail("notes", "holds no notes");
    // Checks the last bar when no line closes it. After a trailing bar line, beat equals barStart
    // and there is nothing left to check; a sequence without bar lines may have any length.
    if (sawBarLine && beat > barStart + 1e-3f) closeBar();
    voice.sequenceBeats = beat;
}

SoundRecipe::Voice ParseVoice(const Reader& r, int beatsPerBar) {
    r.OnlyKeys({"wave", "duty", "volume", "detune", "vibrato", "envelope", "lowpass", "lowpassEnd",
                "highpass", "start", "length", "freq", "notes", "gate", "octave", "comment"});
    SoundRecipe::Voice v;
    v.wave = ParseWave(r);
    v.duty = r.Number("duty", v.duty, 0.01f, 0.99f);
    v.volume = r.Number("volume", v.volume, 0, 4);
    v.detune = r.Number("detune", v.detune, -1200, 1200);
    // Without this block both values stay 0 and there is no vibrato, while an empty block turns it
    // on with the defaults below.
    if (r.Has("vibrato")) {
        Reader vib = r.Child("vibrato");
        vib.OnlyKeys({"rate", "depth"});
        v.vibratoRate = vib.Number("rate", 5, 0, 50);
        v.vibratoDepth = vib.Number("depth", 0.2f, 0, 12);
    }
    if (r.Has("envelope")) v.envelope = ParseEnvelope(r.Child("envelope"));
    v.lowpass = r.Number("lowpass", 0, 0, 20000);
    v.lowpassEnd = r.Number("lowpassEnd", 0, 0, 20000);
    v.highpass = r.Number("highpass", 0, 0, 20000);
    v.gate = r.Number("gate", v.gate, 0.05f, 1);
    // The conversion drops a fraction toward zero, so 1.7 becomes 1. It must come before
    // ParseNotes, which bakes the octave into the frequencies.
    v.octave = int(r.Number("octave", 0, -4, 4));
    bool hasNotes = r.Has("notes");
    if (hasNotes) {
        if (r.Has("freq") || r.Has("length") || r.Has("start"))
            r.Fail(
                "notes",
                "a note sequence takes its pitches and lengths from the notes; drop freq, start and length");
        ParseNotes(r, v, beatsPerBar);
    } else {
        // Noise may go without a frequency; its pitch list then stays empty, and whoever reads the
        // voice has to allow for that.
        if (!r.Has("freq") && v.wave != SoundRecipe::Wave::Noise) r.Fail("freq", "missing (or give notes)");
        if (!r.Has("length")) r.Fail("length", "missing: seconds the sound is held before its release");
        v.start = r.Number("start", 0, 0, 60);
        v.length = r.Positive("length", 0, 60);
        if (r.Has("freq")) v.pitch = ParsePitch(r);
    }
    return v;
}

// Gives a recipe without a seed one from its clip name: the same on each build, but changed by
// renaming the clip. Bytes are taken unsigned so that the result doesn't depend on the platform's
// char, and 0 is replaced by 1, the lowest seed a recipe may state.
std::uint32_t HashName(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h ? h : 1;
}

}  // namespace

// Writes to error only on failure; after a success it holds whatever the caller had there.
std::optional<SoundRecipe> SoundRecipe::Parse(std::string_view text, std::string& error) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {  // syntax, a number past a double, bad UTF-8
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    try {
        Reader r(j, "");
        r.OnlyKeys({"clip", "loop", "tempo", "beatsPerBar", "bars", "peak", "seed", "voices", "echo", "key",
                    "comment"});
        SoundRecipe rec;
        if (!r.Has("clip")) r.Fail("clip", "missing: the clip's name");
        rec.clip = r.String("clip");
        if (rec.clip.empty()) r.Fail("clip", "must not be empty");
        rec.loop = r.Bool("loop", false);
        rec.tempo = r.Number("tempo", rec.tempo, 20, 400);
        rec.beatsPerBar = int(r.Number("beatsPerBar", 4, 1, 16));
        rec.bars = int(r.Number("bars", 0, 0, 256));
        rec.peak = r.Number("peak", rec.peak, 0.01f, 1);
        rec.seed = r.Has("seed") ? std::uint32_t(r.Number("seed", 1, 1, 4294967295.0f)) : HashName(rec.clip);
        // The order of the tests matters, as At throws if the key is absent.
        if (!r.Has("voices") || !r.At("voices").is_array() || r.At("voices").empty())
            r.Fail("voices", "missing: a list of at least one voice");
        const json& voices = r.At("voices");
        for (std::size_t i = 0; i < voices.size(); ++i)
            rec.voices.push_back(
                ParseVoice(Reader(voices[i], "voices[" + std::to_string(i) + "]"), rec.beatsPerBar));
        if (r.Has("echo")) {
            Reader e = r.Child("echo");
            e.OnlyKeys({"delay", "feedback", "mix"});
            Echo echo;
            echo.delay = e.Positive("delay", echo.delay, 5);
            echo.feedback = e.Number("feedback", echo.feedback, 0, 0.95f);
            echo.mix = e.Number("mix", echo.mix, 0, 1);
            rec.echo = echo;
        }
        // Has to follow the voices, because a loop without bars takes its length from their note
        // sequences, and single events give it none.
        if (rec.loop) {
            bool anySequence = false;
            for (auto& v : rec.voices) anySequence = anySequence || !v.notes.empty();
            if (!anySequence && rec.bars == 0)
                r.Fail("bars", "a loop needs bars or at least one note sequence");
        }
        return rec;
    } catch (const FieldError& e) {
        error = e.what();
        return std::nullopt;
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace eng
