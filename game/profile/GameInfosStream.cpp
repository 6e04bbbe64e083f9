#include "game/profile/GameInfosStream.h"

#include <bit>
#include <map>
#include <type_traits>
#include <unordered_map>

#include "game/profile/GameInfosFields.h"
#include "game/profile/NrbfReader.h"
#include "game/profile/NrbfWriter.h"

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using Kind = GameInfosField::Kind;

constexpr std::int32_t kRecordId = 1;
constexpr std::int32_t kLibraryId = 2;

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
    return {f.name, BinaryType::String};
}

GameInfos EmptyRecord() {
    return GameInfos(0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr,
                     std::nullopt, nullptr, std::nullopt, nullptr, std::nullopt, nullptr, std::nullopt,
                     nullptr, std::nullopt, nullptr, std::nullopt);
}

}  // namespace

std::vector<std::uint8_t> GameInfosStream::Write(const GameInfos& infos, WriteOptions options) {
    nrbf::NrbfWriter w;
    w.Header(kRecordId);
    w.Library(kLibraryId, kLibraryName);
    std::vector<nrbf::NrbfWriter::Member> members;
    for (const GameInfosField& f : kGameInfosFields) members.push_back(MemberOf(f));
    w.ClassWithMembersAndTypes(kRecordId, kClassName, members, kLibraryId);

    // Ids go out in member order to every array and every string written for the first time.
    // An array object that two fields share is written once, like a string seen before.
    std::int32_t nextId = kLibraryId + 1;
    std::map<std::string, std::int32_t, std::less<>> stringIds;
    std::unordered_map<const void*, std::int32_t> arrayIds;
    struct Pending {
        std::int32_t id;
        const std::vector<std::int32_t>* ints;
        const std::vector<bool>* bools;
    };
    std::vector<Pending> arrays;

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
                    if (!value) return w.ObjectNull();
                    if (options.shareStrings) {
                        if (auto it = stringIds.find(*value); it != stringIds.end())
                            return w.MemberReference(it->second);
                        stringIds.emplace(*value, nextId);
                    }
                    w.ObjectString(nextId++, *value);
                } else {
                    if (!value) return w.ObjectNull();
                    auto [it, fresh] = arrayIds.emplace(value.get(), nextId);
                    if (fresh) {
                        ++nextId;
                        if constexpr (std::is_same_v<V, IntArray>)
                            arrays.push_back({it->second, value.get(), nullptr});
                        else
                            arrays.push_back({it->second, nullptr, value.get()});
                    }
                    w.MemberReference(it->second);
                }
            },
            f.member);
    }
    for (const Pending& a : arrays) {
        if (a.ints)
            w.ArrayOfInt32(a.id, *a.ints);
        else
            w.ArrayOfBoolean(a.id, *a.bools);
    }
    w.MessageEnd();
    return w.Take();
}

GameInfosStream::ReadResult GameInfosStream::Read(std::span<const std::uint8_t> bytes) {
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
    slot.fill(-1);
    for (std::size_t m = 0; m < cls.memberNames.size(); ++m) {
        const int f = FindGameInfosField(cls.memberNames[m]);
        if (f < 0) continue;  // a member we do not know is left alone
        if (slot[f] >= 0) {
            result.message = "member " + cls.memberNames[m] + " appears twice";
            return result;
        }
        slot[f] = static_cast<int>(m);
    }

    GameInfos infos = EmptyRecord();
    std::unordered_map<std::int32_t, IntArray> intArrays;
    std::unordered_map<std::int32_t, BoolArray> boolArrays;
    for (std::size_t i = 0; i < kGameInfosFields.size(); ++i) {
        const GameInfosField& f = kGameInfosFields[i];
        if (slot[i] < 0) {
            result.message = "member " + std::string(f.name) + " is missing";
            return result;
        }
        const nrbf::Value& v = root->members[static_cast<std::size_t>(slot[i])];
        const nrbf::Object* target = v.kind == nrbf::Value::Kind::Reference ? graph->Find(v.id) : nullptr;
        bool ok = true;
        std::visit(
            [&](auto member) {
                auto& out = infos.*member;
                using V = std::remove_cvref_t<decltype(out)>;
                if constexpr (std::is_same_v<V, std::int32_t>) {
                    ok = v.kind == nrbf::Value::Kind::Primitive && v.primitive == PrimitiveType::Int32;
                    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
                } else if constexpr (std::is_same_v<V, float>) {
                    ok = v.kind == nrbf::Value::Kind::Primitive && v.primitive == PrimitiveType::Single;
                    out = std::bit_cast<float>(static_cast<std::uint32_t>(v.bits));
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
    result.status = ReadResult::Status::Ok;
    result.infos = std::move(infos);
    return result;
}
