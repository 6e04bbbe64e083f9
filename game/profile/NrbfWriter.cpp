/*
 * Builds a binary object-graph stream by appending to one byte buffer. The record methods first
 * put out a tag byte and then the fields in wire order, while the primitive helpers below them fix
 * byte order and string lengths. Nothing here checks ids, counts or record order, so the caller
 * must begin with Header, follow a class record with its member values and finish with MessageEnd.
 */
#include "game/profile/NrbfWriter.h"

#include <bit>
#include <utility>

#include "engine/core/StdCompat.h"

namespace nrbf {

// Shifting gives little-endian output on any machine, and the unsigned copy keeps the shifts free
// of sign trouble: 258 goes out as 02 01 00 00, -1 as FF FF FF FF.
void NrbfWriter::Int32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                               static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    bytes_.insert(bytes_.end(), b, b + 4);
}

// The bit pattern is sent, not the rounded number: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
void NrbfWriter::Single(float v) { Int32(static_cast<std::int32_t>(eng::BitCast<std::uint32_t>(v))); }

void NrbfWriter::LengthPrefixedString(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // Low seven bits go first, and the high bit says another byte follows: 300 becomes AC 02.
    // Testing at the end lets an empty string still write its single 0 byte.
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        Byte(b);
    } while (n);
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void NrbfWriter::Header(std::int32_t rootId, std::int32_t headerId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(1);  // major version
    Int32(0);  // minor version
}

void NrbfWriter::Library(std::int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixedString(name);
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                          const std::vector<Member>& members, std::int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    Int32(objectId);
    LengthPrefixedString(className);
    Int32(static_cast<std::int32_t>(members.size()));
    for (const Member& m : members) LengthPrefixedString(m.name);
    // The layout is by column: all names, then all type bytes, then the extra type info. Merging
    // these loops would change the format.
    for (const Member& m : members) Byte(static_cast<std::uint8_t>(m.type));
    // Other member types add no byte here, so this list is shorter than the member count when they
    // occur.
    for (const Member& m : members)
        if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray)
            Byte(static_cast<std::uint8_t>(m.primitive));
    Int32(libraryId);
}

void NrbfWriter::ObjectString(std::int32_t objectId, std::string_view value) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    LengthPrefixedString(value);
}

void NrbfWriter::MemberReference(std::int32_t idRef) {
    Record(RecordType::MemberReference);
    Int32(idRef);
}

void NrbfWriter::ObjectNull() { Record(RecordType::ObjectNull); }

void NrbfWriter::ArrayOfInt32(std::int32_t objectId, const std::vector<std::int32_t>& values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<std::int32_t>(values.size()));
    Byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    if constexpr (std::endian::native == std::endian::little) {
        // The wire's byte order is this machine's: the array goes out whole.
        const auto* b = reinterpret_cast<const std::uint8_t*>(values.data());
        bytes_.insert(bytes_.end(), b, b + values.size() * sizeof(std::int32_t));
    } else {
        for (std::int32_t v : values) Int32(v);
    }
}

void NrbfWriter::ArrayOfBoolean(std::int32_t objectId, const std::vector<bool>& values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<std::int32_t>(values.size()));
    Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
    // std::vector<bool> has no plain bytes to copy, so the buffer grows once and each flag is
    // widened to a 0 or 1 byte.
    const std::size_t at = bytes_.size();
    bytes_.resize(at + values.size());
    for (std::size_t i = 0; i < values.size(); ++i) bytes_[at + i] = values[i] ? 1 : 0;
}

void NrbfWriter::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace nrbf
