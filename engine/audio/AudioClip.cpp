/*
 * Stores a clip's samples and serialises them as an in-memory WAV: a 44-byte header, then the
 * samples, written in sequence through one advancing pointer.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

namespace {
// Little-endian writer over a buffer sized up front.
struct Writer {
    // Moves past each write, so the fields must be written in file order and total exactly the
    // buffer's size.
    std::uint8_t* p;
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) *p++ = std::uint8_t(v >> (8 * i));
    }
    void U16(std::uint16_t v) {
        *p++ = std::uint8_t(v);
        *p++ = std::uint8_t(v >> 8);
    }
    void Tag(const char* tag) {
        std::memcpy(p, tag, 4);
        p += 4;
    }
};
}  // namespace

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    const std::uint32_t dataBytes = std::uint32_t(samples_.size() * 2);
    std::vector<std::uint8_t> out(44 + dataBytes);
    Writer w{out.data()};
    w.Tag("RIFF");
    // Counts everything after this field: 44 + dataBytes less the 8 bytes of tag and size, so 100
    // samples give 236.
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(1);  // mono
    w.U32(std::uint32_t(sampleRate_));
    w.U32(std::uint32_t(sampleRate_) * 2);
    w.U16(2);
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    for (std::int16_t s : samples_) w.U16(std::uint16_t(s));
    return out;
}

}  // namespace eng
