#include "game/profile/NrbfWriter.h"

#include <utility>

#include "engine/core/StdCompat.h"

namespace nrbf {

void NrbfWriter::Int32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(u >> shift));
}

void NrbfWriter::Single(float v) { Int32(static_cast<std::int32_t>(eng::BitCast<std::uint32_t>(v))); }

void NrbfWriter::LengthPrefixedString(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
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
    for (const Member& m : members) Byte(static_cast<std::uint8_t>(m.type));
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
    for (std::int32_t v : values) Int32(v);
}

void NrbfWriter::ArrayOfBoolean(std::int32_t objectId, const std::vector<bool>& values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<std::int32_t>(values.size()));
    Byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
    for (bool v : values) Byte(v ? 1 : 0);
}

void NrbfWriter::MessageEnd() { Record(RecordType::MessageEnd); }

}  // namespace nrbf
