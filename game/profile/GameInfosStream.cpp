/*
 * Turns a GameInfos into an NRBF byte stream and back. Write puts out a fixed prefix, then one
 * value per entry of kGameInfosFields, then the arrays those values refer to, then the end mark.
 * Read first tries ReadOwnLayout, which steps through the bytes with a Cursor and accepts just the
 * class record that Write produces. When that gives up, ReadAnyLayout parses the whole object
 * graph and matches members by name; it is the one that supplies error messages. The field table
 * drives writer and readers alike, so its order is part of the layout.
 */
#include "game/profile/GameInfosStream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <type_traits>
#include <unordered_map>

#include "engine/core/StdCompat.h"
#include "game/profile/GameInfosFields.h"
#include "game/profile/NrbfReader.h"
#include "game/profile/NrbfWriter.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using Kind = GameInfosField::Kind;

// These two ids are taken before any value is written, so Write numbers strings and arrays from 3.
// ReadOwnLayout insists on exactly these values.
constexpr std::int32_t kRecordId = 1;
constexpr std::int32_t kLibraryId = 2;

// Gives the type that the class record declares for a field. It has to agree with how Write
// encodes the value: numbers inline, arrays as a primitive array of the given element type.
nrbf::NrbfWriter::Member MemberOf(const GameInfosField& f) {
    switch (f.kind) {
        case Kind::Int32:
            return {f.name, BinaryType::Primitive, PrimitiveType::Int32};
        case Kind::Single:
            return {f.name, BinaryType::Primitive, PrimitiveType::Single};
        case Kind::IntArray:
            return {f.name, BinaryType::PrimitiveArray, PrimitiveType::Int32};
        case Kind::BoolArray:
            return {f.name, BinaryType::PrimitiveArray, PrimitiveType::Boolean};
        case Kind::String:
            break;
    }
    // Strings leave the switch by break and end here, with no primitive type to name.
    return {f.name, BinaryType::String};
}

// The blank that both readers fill in. Its null arrays and absent strings matter: on a null value
// the readers return without touching the field, so what stands here becomes the result.
GameInfos EmptyRecord() {
    return GameInfos(0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr,
                     std::nullopt, nullptr, std::nullopt, nullptr, std::nullopt, nullptr, std::nullopt,
                     nullptr, std::nullopt, nullptr, std::nullopt);
}

// Keeps table order, the same order in which Write emits the values and ReadOwnLayout expects
// them.
std::vector<nrbf::NrbfWriter::Member> Members() {
    std::vector<nrbf::NrbfWriter::Member> members;
    for (const GameInfosField& f : kGameInfosFields) members.push_back(MemberOf(f));
    return members;
}

// Our class record, byte for byte: what every save we write holds after its library.
const std::vector<std::uint8_t>& OwnClassRecord() {
    // Built on the first call and kept for the life of the program. Write copies these bytes into
    // its prefix and ReadOwnLayout compares against them, so a change to the field table reaches
    // both sides together.
    static const std::vector<std::uint8_t> bytes = [] {
        nrbf::NrbfWriter w;
        w.ClassWithMembersAndTypes(kRecordId, GameInfosStream::kClassName, Members(), kLibraryId);
        return w.Take();
    }();
    return bytes;
}

// Reads forward through a stream; every step says false when the bytes are not the expected
// ones or run out, and the caller then hands the stream to the general reader.
class Cursor {
public:
    // Borrows the buffer. The views from String and the pointers from Take point into it, so they
    // are valid only as long as the caller's bytes are.
    explicit Cursor(std::span<const std::uint8_t> bytes)
        : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool AtEnd() const { return p_ == end_; }
    // The length is tested first so that memcmp stays inside the buffer. On a mismatch the
    // position does not move.
    bool Literal(std::span<const std::uint8_t> expected) {
        if (Left() < expected.size() || std::memcmp(p_, expected.data(), expected.size()) != 0) return false;
        p_ += expected.size();
        return true;
    }
    bool Tag(std::uint8_t& out) {
        if (AtEnd()) return false;
        out = *p_++;
        return true;
    }
    bool I32(std::int32_t& out) {
        if (Left() < 4) return false;
        out = static_cast<std::int32_t>(LittleEndian32(p_));
        p_ += 4;
        return true;
    }
    // A length-prefixed string, checked as the general reader checks it.
    bool String(std::string_view& out) {
        // The length comes in groups of seven bits, lowest first, and a set top bit means another
        // byte follows. The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
        std::uint32_t n = 0;
        for (int i = 0;; ++i) {
            if (i == 5 || AtEnd()) return false;
            const std::uint8_t b = *p_++;
            // The fifth byte may add only bits 28 to 30. That keeps the length at or below
            // 2147483647 and also refuses a sixth byte.
            if (i == 4 && (b & 0xF8)) return false;
            n |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if (!(b & 0x80)) break;
        }
        // A failure here or in the UTF-8 check leaves the cursor past the length prefix, so after
        // false the cursor is not fit for another attempt.
        if (Left() < n) return false;
        out = {reinterpret_cast<const char*>(p_), n};
        p_ += n;
        return nrbf::IsValidUtf8(out);
    }
    bool Take(std::size_t n, const std::uint8_t*& out) {
        if (Left() < n) return false;
        out = p_;
        p_ += n;
        return true;
    }
    // Each step checks this before it advances, so p_ never passes end_ and the difference is
    // never negative.
    std::size_t Left() const { return static_cast<std::size_t>(end_ - p_); }

    // Put together byte by byte, so neither the host's byte order nor the alignment of b matters:
    // 2C 01 00 00 gives 300. Each byte is widened to unsigned before the shift, which keeps a high
    // b[3] out of the sign bit of an int.
    static std::uint32_t LittleEndian32(const std::uint8_t* b) {
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
               std::uint32_t{b[3]} << 24;
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

constexpr auto Tag(nrbf::RecordType t) { return static_cast<std::uint8_t>(t); }

}  // namespace

// Works in two passes. The first writes each field in table order, with a mere reference in place
// of an array; the second writes the array bodies that were queued on the way.
std::vector<std::uint8_t> GameInfosStream::Write(const GameInfos& infos, WriteOptions options) {
    // Everything before the first value is the same in every save: written as one block.
    static const std::vector<std::uint8_t> prefix = [] {
        nrbf::NrbfWriter p;
        p.Header(kRecordId);
        p.Library(kLibraryId, kLibraryName);
        p.Raw(OwnClassRecord());
        return p.Take();
    }();
    nrbf::NrbfWriter w;
    w.Reserve(prefix.size() + 1024);  // a save's values are a few hundred bytes
    w.Raw(prefix);

    // Ids go out in member order to every array and every string written for the first time.
    // An array object that two fields share is written once, like a string seen before. The
    // record has a handful of each, so plain lists on the stack beat maps.
    std::int32_t nextId = kLibraryId + 1;
    // Arrays are recognised by address, not by content: two equal but separate arrays are both
    // written in full, which keeps them separate after reading.
    struct Seen {
        const void* key;
        std::int32_t id;
    };
    // The views point into the strings of infos, which stays alive for the whole call. A field
    // adds at most one entry, so the table's size is room enough here and in the lists below.
    std::array<std::pair<std::string_view, std::int32_t>, kGameInfosFields.size()> stringIds;
    std::size_t strings = 0;
    // Exactly one of the two pointers is set, and the second pass chooses the array record by it.
    struct Pending {
        std::int32_t id;
        const std::vector<std::int32_t>* ints;
        const std::vector<bool>* bools;
    };
    std::array<Pending, kGameInfosFields.size()> arrays;
    std::array<Seen, kGameInfosFields.size()> arrayIds;
    std::size_t arrayCount = 0;

    for (const GameInfosField& f : kGameInfosFields) {
        std::visit(
            [&](auto member) {
                const auto& value = infos.*member;
                using V = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::int32_t>) {
                    w.Int32(value);
                } else if constexpr (std::is_same_v<V, float>) {
                    w.Single(value);
                } else if constexpr (std::is_same_v<V, OptString>) {
                    // Returning leaves only the lambda, so the loop goes on to the next field.
                    if (!value) return w.ObjectNull();
                    // With sharing on, equal text is written once and referred to afterwards. With
                    // it off, each string is written in full under its own id.
                    if (options.shareStrings) {
                        for (std::size_t i = 0; i < strings; ++i)
                            if (stringIds[i].first == *value) return w.MemberReference(stringIds[i].second);
                        // Must come before nextId is advanced below, so that the remembered id is
                        // the one the string is written with.
                        stringIds[strings++] = {*value, nextId};
                    }
                    w.ObjectString(nextId++, *value);
                } else {
                    if (!value) return w.ObjectNull();
                    for (std::size_t i = 0; i < arrayCount; ++i)
                        if (arrayIds[i].key == value.get()) return w.MemberReference(arrayIds[i].id);
                    // The id is given out now although the body follows later, so the reference
                    // below points forward. If an array is the first value to need an id it gets
                    // 3, and a new string after it gets 4.
                    const std::int32_t id = nextId++;
                    if constexpr (std::is_same_v<V, IntArray>)
                        arrays[arrayCount] = {id, value.get(), nullptr};
                    else
                        arrays[arrayCount] = {id, nullptr, value.get()};
                    // arrays and arrayIds are filled at the same index, so the count may advance
                    // only once both entries are set.
                    arrayIds[arrayCount++] = {value.get(), id};
                    w.MemberReference(id);
                }
            },
            f.member);
    }
    for (std::size_t i = 0; i < arrayCount; ++i) {
        const Pending& a = arrays[i];
        if (a.ints)
            w.ArrayOfInt32(a.id, *a.ints);
        else
            w.ArrayOfBoolean(a.id, *a.bools);
    }
    // ReadOwnLayout requires this record to be the last thing in the stream.
    w.MessageEnd();
    return w.Take();
}

GameInfosStream::ReadResult GameInfosStream::Read(std::span<const std::uint8_t> bytes) {
    // An empty result means only that the bytes are not in our own layout, not that they are bad.
    // The general reader then starts again from the first byte and decides the status.
    if (std::optional<GameInfos> own = ReadOwnLayout(bytes)) {
        ReadResult result;
        result.status = ReadResult::Status::Ok;
        result.infos = std::move(own);
        return result;
    }
    return ReadAnyLayout(bytes);
}

// Every check of the general reader that can fail on this layout is made here too (lengths
// against the bytes left, UTF-8, unique non-zero ids, references that resolve to the right
// kind of object), so a stream this accepts is one the general reader accepts alike.
std::optional<GameInfos> GameInfosStream::ReadOwnLayout(std::span<const std::uint8_t> bytes) {
    // Compared as one block; a stream with any other header goes to the general reader.
    static constexpr std::uint8_t kHeader[] = {Tag(nrbf::RecordType::SerializedStreamHeader),
                                               kRecordId,
                                               0,
                                               0,
                                               0,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               0xFF,
                                               1,
                                               0,
                                               0,
                                               0,
                                               0,
                                               0,
                                               0,
                                               0};
    Cursor in(bytes);
    std::uint8_t tag = 0;
    std::int32_t library = 0;
    std::string_view libraryName;
    // The tests run left to right and each one moves the cursor, so their order is the order of
    // the stream. The library's name is stepped over without being compared.
    if (!in.Literal(kHeader) || !in.Tag(tag) || tag != Tag(nrbf::RecordType::BinaryLibrary) ||
        !in.I32(library) || library != kLibraryId || !in.String(libraryName) || !in.Literal(OwnClassRecord()))
        return std::nullopt;

    GameInfos infos = EmptyRecord();
    struct Text {
        std::int32_t id;
        std::string_view text;
    };
    std::array<Text, GameInfos::kFieldCount> texts;
    std::size_t textCount = 0;
    // A reference to an array that has not been read yet: field is the index in kGameInfosFields
    // of the member waiting for it.
    struct ArrayRef {
        std::int32_t id;
        std::size_t field;
        bool resolved;
    };
    std::array<ArrayRef, GameInfos::kFieldCount> refs;
    std::size_t refCount = 0;
    // Serves two purposes: resolving a reference to an earlier string, and refusing an id that is
    // already in use.
    const auto findText = [&](std::int32_t id) -> const Text* {
        for (std::size_t i = 0; i < textCount; ++i)
            if (texts[i].id == id) return &texts[i];
        return nullptr;
    };

    for (std::size_t i = 0; i < kGameInfosFields.size(); ++i) {
        bool ok = true;
        std::visit(
            [&](auto member) {
                auto& out = infos.*member;
                using V = std::remove_cvref_t<decltype(out)>;
                std::int32_t word = 0;
                if constexpr (std::is_same_v<V, std::int32_t>) {
                    ok = in.I32(out);
                } else if constexpr (std::is_same_v<V, float>) {
                    ok = in.I32(word);
                    out = eng::BitCast<float>(word);
                } else {
                    ok = in.Tag(tag);
                    // ObjectNull leaves ok true and the field absent, as EmptyRecord made it.
                    if (!ok || tag == Tag(nrbf::RecordType::ObjectNull)) return;
                    if constexpr (std::is_same_v<V, OptString>) {
                        std::string_view text;
                        if (tag == Tag(nrbf::RecordType::BinaryObjectString)) {
                            ok = in.I32(word) && in.String(text) && word != 0 && word != kRecordId &&
                                 !findText(word);
                            if (ok) texts[textCount++] = {word, text};
                        } else {
                            const Text* earlier = nullptr;
                            // Only strings already read can be found. A reference to a later
                            // string makes this reader give up.
                            ok = tag == Tag(nrbf::RecordType::MemberReference) && in.I32(word) &&
                                 (earlier = findText(word));
                            if (ok) text = earlier->text;
                        }
                        // Copies the text out of the buffer, so the finished record does not
                        // depend on bytes.
                        if (ok) out.emplace(text);
                    } else {
                        // Noted without a lookup. An id that belongs to a string is caught in the
                        // end, because no array may take that id and the reference stays
                        // unresolved.
                        ok = tag == Tag(nrbf::RecordType::MemberReference) && in.I32(word);
                        if (ok) refs[refCount++] = {word, i, false};
                    }
                }
            },
            kGameInfosFields[i].member);
        if (!ok) return std::nullopt;
    }

    // The arrays, each once, in any order; every one must be referred to, and every reference
    // must find one of the right element type.
    std::array<std::int32_t, GameInfos::kFieldCount> arrayIds;
    std::size_t arrayCount = 0;
    while (in.Tag(tag) && tag == Tag(nrbf::RecordType::ArraySinglePrimitive)) {
        std::int32_t id = 0, length = 0;
        std::uint8_t element = 0;
        // A negative length has to be refused before the cast to size_t below. The search covers
        // only the filled part of arrayIds, as the rest is uninitialised.
        if (!in.I32(id) || !in.I32(length) || !in.Tag(element) || length < 0 || id == 0 || id == kRecordId ||
            findText(id) ||
            std::find(arrayIds.begin(), arrayIds.begin() + arrayCount, id) != arrayIds.begin() + arrayCount)
            return std::nullopt;
        // Each accepted array needs a field that refers to it, so more arrays than fields can
        // never be valid.
        if (arrayCount == arrayIds.size()) return std::nullopt;
        arrayIds[arrayCount++] = id;
        const bool isInt = element == static_cast<std::uint8_t>(PrimitiveType::Int32);
        if (!isInt && element != static_cast<std::uint8_t>(PrimitiveType::Boolean)) return std::nullopt;
        const std::uint8_t* items = nullptr;
        const auto n = static_cast<std::size_t>(length);
        // Claims the bytes before the vector is made. A length of 10 takes 40 bytes for integers
        // and 10 for booleans.
        if (!in.Take(isInt ? n * 4 : n, items)) return std::nullopt;
        IntArray ints;
        BoolArray bools;
        if (isInt) {
            ints = std::make_shared<std::vector<std::int32_t>>(n);
            for (std::size_t k = 0; k < n; ++k)
                (*ints)[k] = static_cast<std::int32_t>(Cursor::LittleEndian32(items + 4 * k));
        } else {
            bools = std::make_shared<std::vector<bool>>(n);
            for (std::size_t k = 0; k < n; ++k) (*bools)[k] = items[k] != 0;
        }
        // Several fields may name the same id. All of them receive the same pointer, so an array
        // shared when saved is shared again after loading.
        bool referred = false;
        for (std::size_t r = 0; r < refCount; ++r) {
            if (refs[r].id != id) continue;
            const GameInfosField::Member& member = kGameInfosFields[refs[r].field].member;
            if (isInt) {
                // get_if gives null when the field's member has another type, for example when an
                // integer array is referred to by a boolean field.
                const auto* field = std::get_if<IntArray GameInfos::*>(&member);
                if (!field) return std::nullopt;
                infos.*(*field) = ints;
            } else {
                const auto* field = std::get_if<BoolArray GameInfos::*>(&member);
                if (!field) return std::nullopt;
                infos.*(*field) = bools;
            }
            refs[r].resolved = referred = true;
        }
        if (!referred) return std::nullopt;
    }
    // The loop above ends on the first tag that is not an array. If the bytes ran out instead, tag
    // still holds an earlier record's value, which is never MessageEnd, so that case fails here
    // too.
    if (tag != Tag(nrbf::RecordType::MessageEnd) || !in.AtEnd()) return std::nullopt;
    for (std::size_t r = 0; r < refCount; ++r)
        if (!refs[r].resolved) return std::nullopt;
    return infos;
}

// The early returns that set only a message keep the status a ReadResult starts with; Foreign is
// set where the root exists but is something other than our record.
GameInfosStream::ReadResult GameInfosStream::ReadAnyLayout(std::span<const std::uint8_t> bytes) {
    ReadResult result;
    std::string error;
    std::optional<nrbf::Graph> graph = nrbf::NrbfReader::Parse(bytes, error);
    if (!graph) {
        result.message = error;
        return result;
    }
    const nrbf::Object* root = graph->Find(graph->rootId);
    if (!root) {
        result.message = "no root object";
        return result;
    }
    if (root->kind != nrbf::Object::Kind::Class) {
        result.status = ReadResult::Status::Foreign;
        result.message = "the root is not a GameInfos record";
        return result;
    }
    const nrbf::ClassInfo& cls = graph->classes[root->classIndex];
    if (cls.name != kClassName) {
        result.status = ReadResult::Status::Foreign;
        result.message = "the root is a \"" + cls.name + "\", not a GameInfos record";
        return result;
    }

    // Members are matched by name, so a writer that orders them differently still reads.
    std::array<int, GameInfos::kFieldCount> slot;
    // slot maps a field's index to its position in the stream's class, with -1 for not seen. If
    // the stream lists field 1 first, slot[1] is 0.
    slot.fill(-1);
    for (std::size_t m = 0; m < cls.memberNames.size(); ++m) {
        const int f = FindGameInfosField(cls.memberNames[m]);
        if (f < 0) continue;  // a member we do not know is left alone
        // Two members with one name leave no way to tell which value counts, so the read ends.
        if (slot[f] >= 0) {
            result.message = "member " + cls.memberNames[m] + " appears twice";
            return result;
        }
        slot[f] = static_cast<int>(m);
    }

    GameInfos infos = EmptyRecord();
    // Keyed by object id, these remember the array already made for each object in the graph.
    std::unordered_map<std::int32_t, IntArray> intArrays;
    std::unordered_map<std::int32_t, BoolArray> boolArrays;
    for (std::size_t i = 0; i < kGameInfosFields.size(); ++i) {
        const GameInfosField& f = kGameInfosFields[i];
        // Unlike an unknown member, a missing one is an error: no default is put in its place.
        if (slot[i] < 0) {
            result.message = "member " + std::string(f.name) + " is missing";
            return result;
        }
        const nrbf::Value& v = root->members[static_cast<std::size_t>(slot[i])];
        // Stays null for inline values and nulls, which is why the checks below test target before
        // looking into it.
        const nrbf::Object* target = v.kind == nrbf::Value::Kind::Reference ? graph->Find(v.id) : nullptr;
        bool ok = true;
        std::visit(
            [&](auto member) {
                auto& out = infos.*member;
                using V = std::remove_cvref_t<decltype(out)>;
                if constexpr (std::is_same_v<V, std::int32_t>) {
                    ok = v.kind == nrbf::Value::Kind::Primitive && v.primitive == PrimitiveType::Int32;
                    // Assigned even when the kind is wrong; ok is then false and the record is
                    // dropped. Only the low 32 bits count, so FFFFFFFF reads as -1.
                    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
                } else if constexpr (std::is_same_v<V, float>) {
                    ok = v.kind == nrbf::Value::Kind::Primitive && v.primitive == PrimitiveType::Single;
                    out = eng::BitCast<float>(static_cast<std::uint32_t>(v.bits));
                } else if constexpr (std::is_same_v<V, OptString>) {
                    if (v.kind == nrbf::Value::Kind::Null) return;
                    ok = target && target->kind == nrbf::Object::Kind::String;
                    if (ok) out = target->text;
                } else {
                    if (v.kind == nrbf::Value::Kind::Null) return;
                    constexpr bool isInt = std::is_same_v<V, IntArray>;
                    ok = target && target->kind == nrbf::Object::Kind::PrimitiveArray &&
                         target->elementType == (isInt ? PrimitiveType::Int32 : PrimitiveType::Boolean);
                    if (!ok) return;
                    // One array object read for two fields stays one shared array.
                    if constexpr (isInt) {
                        // Indexing inserts a null pointer the first time an id is met, so an empty
                        // entry means the vector still has to be made.
                        auto& cached = intArrays[target->id];
                        if (!cached) cached = std::make_shared<std::vector<std::int32_t>>(target->ints);
                        out = cached;
                    } else {
                        auto& cached = boolArrays[target->id];
                        if (!cached) cached = std::make_shared<std::vector<bool>>(target->bools);
                        out = cached;
                    }
                }
            },
            f.member);
        if (!ok) {
            result.message = "member " + std::string(f.name) + " has the wrong type";
            return result;
        }
    }
    // Reached only when every field has been filled, so a partly read record never leaves this
    // method.
    result.status = ReadResult::Status::Ok;
    result.infos = std::move(infos);
    return result;
}
