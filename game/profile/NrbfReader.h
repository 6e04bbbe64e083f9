#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/profile/NrbfTypes.h"

namespace nrbf {

// A member's value: an inline primitive, a reference to an object by id, or null. Objects
// written inline where a value stands are stored in the graph and referred to by id.
struct Value {
    enum class Kind : std::uint8_t { Primitive, Reference, Null };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    std::uint64_t bits = 0;  // little-endian payload of fixed-size primitives
    std::int32_t id = 0;     // Reference
};

struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    bool hasTypes = false;
    std::vector<BinaryType> types;          // when hasTypes
    std::vector<PrimitiveType> primitives;  // per member; set for Primitive and PrimitiveArray
    std::int32_t libraryId = 0;             // 0 for system classes
};

struct Object {
    enum class Kind : std::uint8_t { Class, String, PrimitiveArray, OtherArray };
    Kind kind = Kind::Class;
    std::int32_t id = 0;
    std::size_t classIndex = 0;                       // Class
    std::vector<Value> members;                       // Class, in member order
    std::string text;                                 // String
    PrimitiveType elementType = PrimitiveType::Null;  // PrimitiveArray
    std::vector<std::int32_t> ints;                   // PrimitiveArray of Int32
    std::vector<bool> bools;                          // PrimitiveArray of Boolean
};

// Every object of one stream, by id. References are checked to resolve, but nothing is
// followed while reading, so cycles and forward references cost nothing.
struct Graph {
    std::int32_t rootId = 0;
    std::vector<ClassInfo> classes;
    std::vector<Object> objects;
    std::unordered_map<std::int32_t, std::size_t> indexById;

    const Object* Find(std::int32_t id) const {
        auto it = indexById.find(id);
        return it == indexById.end() ? nullptr : &objects[it->second];
    }
};

// Reads a whole stream, accepting every record a conforming writer may produce for a plain
// object graph. Hostile input is expected: every length is checked against the bytes left
// before anything is allocated, nesting uses an explicit bounded stack, ids must be unique
// and every reference must resolve. Remoting records (method calls) are refused.
// Whether `s` is well-formed UTF-8 (no overlong forms, no surrogates): what the reader accepts.
bool IsValidUtf8(std::string_view s);

class NrbfReader {
public:
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxObjects = 1u << 16;

    // The graph, or nullopt with `error` saying what is wrong and at which byte.
    static std::optional<Graph> Parse(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace nrbf
