/*
 * Renders a SoundRecipe into 16-bit samples. A Renderer is built per call; its Run sizes a float
 * buffer from Length, adds every voice into it, applies the echo to the whole mix, and finally
 * scales and quantises. A sequence is broken into one RenderEvent call per chord tone, so both
 * kinds of voice share one signal path: oscillator, low-pass, high-pass, envelope. In loops,
 * whatever runs past the end is wrapped to the start instead of lengthening the clip. All noise
 * draws from one generator, so the order of voices affects the samples.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kTau = 6.283185307179586;

// The state must not be 0, because xorshift maps 0 to itself and the noise would become constant.
// Parsed recipes supply a seed of at least 1.
struct Rng {
    std::uint32_t s;
    float Next() {  // xorshift32 → [-1, 1]
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s) / 2147483648.0f - 1.0f;
    }
};

// sin(2πp) for p in [0, 1): a polynomial good to about 1e-4, several times cheaper than std::sin.
float FastSine(double p) {
    float x = float(p < 0.5 ? p : p - 1.0) * 2.0f;  // [-1, 1) half-turns
    // A parabola through the zeros and peaks of the sine, which the next line bends towards the
    // true curve. For p = 1/12 (30 degrees) x is 1/6 and y 0.5556, and the correction gives 0.5.
    float y = 4.0f * x * (1.0f - std::fabs(x));
    return y * (0.775f + 0.225f * std::fabs(y));
}

// Band-limited step correction, so square and saw waves don't alias into hiss.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Oscillator {
    double phase = 0;
    float held = 0;  // noise: current sample-and-hold value

    float Next(SoundRecipe::Wave wave, double hz, double rate, float duty, Rng& rng) {
        // Noise may redraw every sample; pitched waves stay below Nyquist.
        double dt = std::min(hz / rate, wave == SoundRecipe::Wave::Noise ? 1.0 : 0.5);
        double p = phase;
        float out = 0;
        switch (wave) {
            case SoundRecipe::Wave::Sine:
                out = FastSine(p);
                break;
            case SoundRecipe::Wave::Triangle:
                out = float(4.0 * std::fabs(p - 0.5) - 1.0);
                break;
            case SoundRecipe::Wave::Saw:
                out = float(2.0 * p - 1.0 - PolyBlep(p, dt));
                break;
            case SoundRecipe::Wave::Square: {
                // q is the phase counted from the falling edge, so that edge gets its own
                // correction: with duty 0.25, p = 0.25 gives q = 0. Adding 1 keeps the fmod
                // argument positive.
                double q = std::fmod(p + 1.0 - duty, 1.0);
                // Less than half duty would sit below zero on average; centre it.
                out = float((p < duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt) - (2.0 * duty - 1.0));
                break;
            }
            case SoundRecipe::Wave::Noise:
                out = held;
                break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            // Noise holds its value until the phase wraps, so hz sets its coarseness: 1000 Hz at a
            // rate of 22050 redraws about every 22 samples. Until the first wrap the output is 0.
            if (wave == SoundRecipe::Wave::Noise) held = rng.Next();
        }
        return out;
    }
};

// Covers attack, decay and sustain; RenderEvent handles the release. Zero attack or decay fails
// its comparison, so neither division sees a 0. With the default envelope, t = 0.03 is halfway
// through the decay and gives 0.9.
float EnvelopeLevel(const SoundRecipe::Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0f - (1.0f - e.sustain) * (t / e.decay);
    return e.sustain;
}

// Exponential interpolation through the pitch points; constant past either end.
double PitchAt(const std::vector<SoundRecipe::PitchPoint>& pts, float t) {
    // The list must not be empty; RenderEvent checks that before calling.
    if (pts.size() == 1 || t <= pts.front().time) return pts.front().hz;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (t < pts[i].time) {
            const auto& a = pts[i - 1];
            const auto& b = pts[i];
            // The divisor is above 0 even when two points share a time, since t is at or past
            // a.time and before b.time. Halfway from 440 to 880 Hz this gives about 622 Hz, an
            // equal musical distance from both.
            double u = (t - a.time) / (b.time - a.time);
            return a.hz * std::pow(double(b.hz) / a.hz, u);
        }
    }
    return pts.back().hz;
}

// Counts the repeats until the next would fall to 0.01 or below, at most 24. With mix and feedback
// at 0.3 the levels are 0.3, 0.09 and 0.027, so 3 taps; a delay of 0.2 s makes a tail of 0.6 s.
// Length and ApplyEcho both use this count, which keeps the buffer and the repeats in agreement.
double EchoTail(const SoundRecipe::Echo& echo, int* taps) {
    int n = 1;
    if (echo.mix > 0 && echo.feedback > 0) {
        double level = echo.mix;
        while (level * echo.feedback > 0.01 && n < 24) level *= echo.feedback, ++n;
    }
    *taps = echo.mix > 0 ? n : 0;
    return echo.delay * *taps;
}

class Renderer {
public:
    Renderer(const SoundRecipe& r, int rate) : rec_(r), rate_(rate), rng_{r.seed} {}

    double SecondsPerBeat() const { return 60.0 / rec_.tempo; }

    double LoopBeats() const {
        if (rec_.bars > 0) return double(rec_.bars) * rec_.beatsPerBar;
        double longest = 0;
        for (auto& v : rec_.voices) longest = std::max(longest, double(v.sequenceBeats));
        // Rounds up to whole bars: 9 beats in 4/4 are 2.25 bars and become 3, or 12 beats. The
        // small subtraction stops a rounding error from adding an extra bar.
        double bars = std::ceil(longest / rec_.beatsPerBar - 1e-6);
        return std::max(1.0, bars) * rec_.beatsPerBar;
    }

    double Length() const {
        if (rec_.loop) return LoopBeats() * SecondsPerBeat();
        double end = 0;
        for (auto& v : rec_.voices) {
            double body = v.notes.empty() ? v.start + v.length : v.sequenceBeats * SecondsPerBeat();
            end = std::max(end, body + v.envelope.release);
        }
        if (rec_.echo) {
            int taps = 0;
            end += EchoTail(*rec_.echo, &taps);
        }
        return end;
    }

    std::vector<std::int16_t> Run() {
        std::size_t n = std::size_t(std::llround(Length() * rate_));
        // At least one sample, so the modulo operations on the buffer size never divide by 0.
        mix_.assign(std::max<std::size_t>(n, 1), 0.0f);
        for (auto& v : rec_.voices) {
            if (v.notes.empty()) {
                RenderEvent(v, v.start, v.length, v.pitch, v.volume);
                continue;
            }
            double spb = SecondsPerBeat();
            double until = rec_.loop ? LoopBeats() : v.sequenceBeats;
            // In a loop a short sequence repeats until the loop is full: 4 beats in an 8-beat loop
            // play at offsets 0 and 4. Otherwise until equals sequenceBeats and there is one pass.
            for (double offset = 0; offset < until - 1e-6; offset += v.sequenceBeats) {
                for (auto& note : v.notes) {
                    double beat = offset + note.startBeat;
                    // Notes are stored in order of start, so the first one beyond the end finishes
                    // the pass.
                    if (beat >= until - 1e-6) break;
                    if (note.hz.empty()) continue;
                    // Dividing by the square root keeps chords about as loud as single notes; four
                    // tones get half the gain each.
                    float gain = v.volume / std::sqrt(float(note.hz.size()));
                    for (float hz : note.hz)
                        RenderEvent(v, beat * spb, float(note.beats * spb * v.gate), {{0, hz}}, gain);
                }
            }
        }
        if (rec_.echo) ApplyEcho(*rec_.echo);
        return Quantize();
    }

private:
    void Add(std::size_t i, float s) {
        // Without a loop, samples past the end are dropped. With one, the modulo handles events
        // longer than the loop itself.
        if (i < mix_.size())
            mix_[i] += s;
        else if (rec_.loop)
            mix_[i % mix_.size()] += s;
    }

    void RenderEvent(const SoundRecipe::Voice& v, double start, float gate,
                     const std::vector<SoundRecipe::PitchPoint>& pitch, float gain) {
        const double rate = rate_;
        const std::size_t first = std::size_t(std::llround(start * rate));
        const float total = gate + v.envelope.release;
        const std::size_t count = std::size_t(total * rate);
        // The release starts from the level actually reached, so a gate that ends halfway through
        // the attack fades from 0.5 without a click.
        const float gateLevel = EnvelopeLevel(v.envelope, gate);
        const double detune = std::pow(2.0, v.detune / 1200.0);
        const float lpStart = v.lowpass, lpEnd = v.lowpassEnd > 0 ? v.lowpassEnd : v.lowpass;
        const float hpCoef = v.highpass > 0 ? float(1.0 - std::exp(-kTau * v.highpass / rate)) : 0.0f;
        Oscillator a, b;
        b.phase = 0.25;  // a detuned partner that starts in step would cancel the attack
        float lp = 0, hpState = 0, lpCoef = 0;
        double vibrato = 1;
        for (std::size_t i = 0; i < count; ++i) {
            float t = float(i / rate);
            double hz = pitch.empty() ? rate : PitchAt(pitch, t);  // unpitched noise: white
            if (v.vibratoDepth > 0) {
                if ((i & 15) == 0)
                    vibrato = std::exp2(v.vibratoDepth * FastSine(std::fmod(double(v.vibratoRate) * t, 1.0)) /
                                        12.0);
                hz *= vibrato;
            }
            float s = a.Next(v.wave, hz, rate, v.duty, rng_);
            if (v.detune != 0) s = 0.6f * (s + b.Next(v.wave, hz * detune, rate, v.duty, rng_));
            if (lpStart > 0) {
                // The exponentials are costly, so the coefficient is refreshed every 32 samples; i
                // = 0 qualifies, so it is set before its first use. The sweep is geometric: from
                // 8000 to 500 Hz, the halfway cutoff is 2000 Hz.
                if ((i & 31) == 0) {
                    float u = total > 0 ? t / total : 0;
                    double fc = lpStart * std::pow(double(lpEnd) / lpStart, u);
                    lpCoef = float(1.0 - std::exp(-kTau * fc / rate));
                }
                lp += lpCoef * (s - lp);
                s = lp;
            }
            if (hpCoef > 0) {
                // hpState is a low-pass of the signal; subtracting it leaves the highs.
                hpState += hpCoef * (s - hpState);
                s -= hpState;
            }
            float env =
                t < gate
                    ? EnvelopeLevel(v.envelope, t)
                    : (v.envelope.release > 0 ? gateLevel * (1.0f - (t - gate) / v.envelope.release) : 0.0f);
            Add(first + i, s * env * gain);
        }
    }

    void ApplyEcho(const SoundRecipe::Echo& echo) {
        int taps = 0;
        EchoTail(echo, &taps);
        const std::size_t n = mix_.size();
        const std::size_t delay = std::max<std::size_t>(1, std::size_t(std::llround(echo.delay * rate_)));
        // Repeats read from an untouched copy. Reading mix_ while writing to it would echo the
        // echoes a second time.
        std::vector<float> dry = mix_;
        float level = echo.mix;
        for (int k = 1; k <= taps; ++k, level *= echo.feedback) {
            std::size_t shift = delay * std::size_t(k);
            for (std::size_t i = 0; i < n; ++i) {
                // Early samples have no source in a one-shot clip, but in a loop they take it from
                // the end. Reducing shift first avoids unsigned underflow: n = 10, shift = 13, i =
                // 2 reads dry[9].
                if (i >= shift)
                    mix_[i] += level * dry[i - shift];
                else if (rec_.loop)
                    mix_[i] += level * dry[(i + n - shift % n) % n];
            }
        }
    }

    std::vector<std::int16_t> Quantize() const {
        float peak = 0;
        for (float s : mix_) peak = std::max(peak, std::fabs(s));
        std::vector<std::int16_t> out(mix_.size());
        // A silent mix stays all zeros and avoids a division by 0.
        if (peak <= 0) return out;
        // The loudest sample is scaled to the recipe's peak, so voice volumes matter only relative
        // to each other.
        const float scale = rec_.peak * 32767.0f / peak;
        // One-shot clips fade over their last 64 samples to avoid a click at the end. A loop is
        // left alone, as a fade would be heard at the seam.
        const std::size_t fade = rec_.loop ? 0 : std::min<std::size_t>(64, out.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            float s = mix_[i] * scale;
            if (i + fade >= out.size() && fade > 0) s *= float(out.size() - i) / float(fade);
            out[i] = std::int16_t(std::clamp(std::lround(s), -32767L, 32767L));
        }
        return out;
    }

    const SoundRecipe& rec_;
    int rate_;
    Rng rng_;
    std::vector<float> mix_;
};

}  // namespace

std::vector<std::int16_t> Synthesizer::Render(const SoundRecipe& recipe) const {
    return Renderer(recipe, rate_).Run();
}

double Synthesizer::Length(const SoundRecipe& recipe) const { return Renderer(recipe, rate_).Length(); }

}  // namespace eng
