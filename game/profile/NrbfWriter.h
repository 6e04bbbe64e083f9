#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/profile/NrbfTypes.h"

namespace nrbf {

// Appends records of the binary object-graph format to a byte buffer. It knows the wire
// layout of each record and nothing of what the records mean; the save writer and the tests
// (which build odd but legal streams by hand) both use it.
class NrbfWriter {
public:
    struct Member {
        std::string_view name;
        BinaryType type;
        PrimitiveType primitive = PrimitiveType::Int32;  // for Primitive and PrimitiveArray members
    };

    void Byte(std::uint8_t b) { bytes_.push_back(b); }
    // Bytes already laid out (a block that is the same in every stream of a layout).
    void Raw(std::span<const std::uint8_t> block) { bytes_.insert(bytes_.end(), block.begin(), block.end()); }
    void Reserve(std::size_t n) { bytes_.reserve(n); }
    void Int32(std::int32_t v);
    void Single(float v);
    // Byte count as a 7-bit variable-length integer, then the UTF-8 bytes.
    void LengthPrefixedString(std::string_view s);

    void Header(std::int32_t rootId, std::int32_t headerId = -1);
    void Library(std::int32_t libraryId, std::string_view name);
    // Class record with member names and types; the member values follow it.
    void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                  const std::vector<Member>& members, std::int32_t libraryId);
    void ObjectString(std::int32_t objectId, std::string_view value);
    void MemberReference(std::int32_t idRef);
    void ObjectNull();
    void ArrayOfInt32(std::int32_t objectId, const std::vector<std::int32_t>& values);
    void ArrayOfBoolean(std::int32_t objectId, const std::vector<bool>& values);
    void MessageEnd();

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Record(RecordType t) { Byte(static_cast<std::uint8_t>(t)); }
    std::vector<std::uint8_t> bytes_;
};

}  // namespace nrbf
