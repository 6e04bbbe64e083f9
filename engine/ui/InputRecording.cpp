/*
 * Turns recorded UI input into compact bytes and back. The bytes hold a count of names, each name
 * prefixed by its length, then a count of events, each a head byte, a frame delta and the fields
 * its type calls for. Encode writes them with PutVarint; Decode reads them through Reader, whose
 * ok flag stays false once a read has failed. Both sides must change together, since nothing in
 * the bytes marks a version.
 */
#include "engine/ui/InputRecording.h"

namespace eng {

namespace {

using Type = InputEvent::Type;
// Eight types fill the three type bits of an event's head byte, so a ninth would need a wider
// field.
constexpr int kTypeCount = 8;
// A binding name longer than this is not one of ours.
constexpr std::size_t kMaxNameLength = 64;

bool HasPosition(Type t) { return t == Type::PointerDown || t == Type::PointerMove || t == Type::PointerUp; }
bool IsPointer(Type t) { return HasPosition(t) || t == Type::PointerCancel; }
bool IsBinding(Type t) { return t == Type::BindingDown || t == Type::BindingUp; }

// Seven bits to a byte, lowest first, the top bit set while more follow: 300 becomes AC 02.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// Moves the sign into the lowest bit so small negative ids stay short: 0, -1, 1, -2 become 0, 1,
// 2, 3.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t UnZigZag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    bool ok = true;
    std::size_t left() const { return bytes.size() - at; }
    std::uint8_t Byte() {
        if (at >= bytes.size()) return ok = false, 0;
        return bytes[at++];
    }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            if (!ok) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;  // longer than any 64-bit value
        return 0;
    }
    std::uint16_t U16() {
        // Read in its own statement, because C++ leaves the evaluation order of the operands of |
        // open and the low byte comes first.
        const std::uint16_t lo = Byte();
        return static_cast<std::uint16_t>(lo | (Byte() << 8));
    }
};

}  // namespace

std::vector<std::uint8_t> InputRecording::Encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(16 + events.size() * 4);
    PutVarint(out, bindings.size());
    for (const std::string& b : bindings) {
        PutVarint(out, b.size());
        out.insert(out.end(), b.begin(), b.end());
    }
    PutVarint(out, events.size());
    std::uint32_t frame = 0;
    for (const Event& e : events) {
        out.push_back(
            static_cast<std::uint8_t>(static_cast<unsigned>(e.type) | (static_cast<unsigned>(e.kind) << 3)));
        // Events must be in frame order: frames 3, 3, 10 are stored as 3, 0, 7. A step back from 5
        // to 3 would wrap to 4294967294, and Decode refuses the sum.
        PutVarint(out, e.frame - frame);
        frame = e.frame;
        if (IsPointer(e.type)) PutVarint(out, ZigZag(e.pointerId));
        if (HasPosition(e.type)) {
            out.push_back(static_cast<std::uint8_t>(e.x)), out.push_back(static_cast<std::uint8_t>(e.x >> 8));
            out.push_back(static_cast<std::uint8_t>(e.y)), out.push_back(static_cast<std::uint8_t>(e.y >> 8));
        }
        if (!IsPointer(e.type)) PutVarint(out, static_cast<std::uint32_t>(e.index));
    }
    return out;
}

bool InputRecording::Decode(std::span<const std::uint8_t> bytes, InputRecording& out, std::string* error) {
    // Empties the result on failure, so a caller is not left with half a recording.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        out = {};
        return false;
    };
    out = {};
    Reader r{bytes};
    const std::uint64_t names = r.Varint();
    if (!r.ok || names > r.left()) return fail("the binding names are cut short");
    for (std::uint64_t i = 0; i < names; ++i) {
        const std::uint64_t len = r.Varint();
        // The length is checked against what is left before the name is taken straight from the
        // bytes, which also keeps left() from wrapping below zero.
        if (!r.ok || len == 0 || len > kMaxNameLength || len > r.left())
            return fail("a binding name is damaged");
        out.bindings.emplace_back(reinterpret_cast<const char*>(bytes.data() + r.at),
                                  static_cast<std::size_t>(len));
        r.at += static_cast<std::size_t>(len);
    }
    const std::uint64_t count = r.Varint();
    // Every event takes at least two bytes.
    if (!r.ok || count > r.left() / 2) return fail("the event count does not match the events");
    // The count was just held to half the bytes left, so a damaged count cannot ask for a huge
    // allocation.
    out.events.reserve(static_cast<std::size_t>(count));
    std::uint64_t frame = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        Event e;
        const std::uint8_t head = r.Byte();
        const unsigned type = head & 7u;
        if (!r.ok || (head >> 4) != 0 || type >= kTypeCount)
            return fail("event " + std::to_string(i) + " has an unknown type");
        e.type = static_cast<Type>(type);
        e.kind = static_cast<PointerKind>((head >> 3) & 1u);
        frame += r.Varint();
        if (!r.ok || frame > UINT32_MAX) return fail("event " + std::to_string(i) + " has a bad frame");
        e.frame = static_cast<std::uint32_t>(frame);
        // A short read here yields zeros and clears ok; the check after the last field catches it
        // before the event is stored.
        if (IsPointer(e.type)) e.pointerId = UnZigZag(r.Varint());
        if (HasPosition(e.type)) e.x = r.U16(), e.y = r.U16();
        if (!IsPointer(e.type)) {
            const std::uint64_t index = r.Varint();
            // Binding indexes must fall inside the names read above; a widget index gets only a
            // range check, as the bytes do not list the widgets.
            if (!r.ok || index > INT32_MAX || (IsBinding(e.type) && index >= out.bindings.size()))
                return fail("event " + std::to_string(i) + " names no binding or widget");
            e.index = static_cast<std::int32_t>(index);
        }
        if (!r.ok) return fail("event " + std::to_string(i) + " is cut short");
        out.events.push_back(e);
    }
    if (r.left() != 0) return fail("there are bytes after the last event");
    return true;
}

}  // namespace eng
