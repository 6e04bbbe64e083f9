#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "game/profile/Constants.h"
#include "game/profile/GameInfosFields.h"
#include "game/profile/GameInfosStream.h"
#include "game/profile/NrbfWriter.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

using profile_test::Append;
using profile_test::Bytes;
using Status = GameInfosStream::ReadResult::Status;
using nrbf::BinaryType;
using nrbf::PrimitiveType;

GameInfos Defaults() { return Constants().GetDefaultGameInfos(); }

// The new player's save, byte by byte.
Bytes DefaultSaveByHand() {
    Bytes b;
    // Header: record type 0, root object 1, header id -1, format version 1.0; all int32 LE.
    Append(b, {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
               0x00});
    // Library: record type 12, library id 2, then our assembly name, 66 bytes (0x42):
    // "Castlewatch," 12 + " Version=1.0.0.0," 17 + " Culture=neutral," 17 + " PublicKeyToken=null" 20.
    Append(b, {0x0C, 0x02, 0x00, 0x00, 0x00, 0x42});
    Append(b, "Castlewatch, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // Class record: type 5, object id 1, name "GameInfos" (9 bytes), 33 members (0x21).
    Append(b, {0x05, 0x01, 0x00, 0x00, 0x00, 0x09});
    Append(b, "GameInfos");
    Append(b, {0x21, 0x00, 0x00, 0x00});
    // Member names, each after its byte count.
    Append(b, {5}), Append(b, "level");
    Append(b, {10}), Append(b, "totalCoins");
    Append(b, {8}), Append(b, "mapLevel");
    Append(b, {10}), Append(b, "levelStars");
    Append(b, {9}), Append(b, "sfxVolume");
    Append(b, {11}), Append(b, "musicVolume");
    Append(b, {11}), Append(b, "damageLevel");
    Append(b, {11}), Append(b, "healthLevel");
    Append(b, {11}), Append(b, "energyLevel");
    Append(b, {12}), Append(b, "defenseLevel");
    Append(b, {10}), Append(b, "speedLevel");
    Append(b, {8}), Append(b, "expLevel");
    Append(b, {3}), Append(b, "exp");
    Append(b, {11}), Append(b, "comboAttack");
    Append(b, {16}), Append(b, "isSkillUnlockeds");
    Append(b, {11}), Append(b, "skill1Level");
    Append(b, {15}), Append(b, "speedBoostLevel");
    Append(b, {11}), Append(b, "skill2Level");
    Append(b, {17}), Append(b, "defenseBoostLevel");
    Append(b, {11}), Append(b, "skill3Level");
    Append(b, {10}), Append(b, "finalLevel");
    Append(b, {14}), Append(b, "isPetUnlockeds");
    Append(b, {3}), Append(b, "pet");
    Append(b, {16}), Append(b, "isSwordUnlockeds");
    Append(b, {5}), Append(b, "sword");
    Append(b, {17}), Append(b, "isHelmetUnlockeds");
    Append(b, {6}), Append(b, "helmet");
    Append(b, {16}), Append(b, "isArmorUnlockeds");
    Append(b, {5}), Append(b, "armor");
    Append(b, {15}), Append(b, "isBootUnlockeds");
    Append(b, {4}), Append(b, "boot");
    Append(b, {16}), Append(b, "isGloveUnlockeds");
    Append(b, {5}), Append(b, "glove");
    // Member kinds: 0 primitive, 7 primitive array, 1 string.
    Append(b, {0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0,
               0, 0, 0, 0, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1, 7, 1});
    // Their primitive types, one per non-string member (27): 8 Int32, 11 Single, 1 Boolean.
    Append(b, {8, 8, 8, 8, 11, 11, 8, 8, 8, 8, 8, 8, 11, 8, 1, 8, 8, 8, 8, 8, 8, 1, 1, 1, 1, 1, 1});
    // Library id 2.
    Append(b, {0x02, 0x00, 0x00, 0x00});

    // Values. level 1, totalCoins 0, mapLevel 1.
    Append(b, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    // levelStars: reference (type 9) to object 3, the first id after the library.
    Append(b, {0x09, 3, 0, 0, 0});
    // Volumes 0.5f = 0x3F000000, little-endian.
    Append(b, {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x3F});
    // Six ability levels at 0, exp 0.0f (all bits clear), comboAttack 2.
    b.insert(b.end(), 6 * 4 + 4, 0x00);
    Append(b, {2, 0, 0, 0});
    // isSkillUnlockeds -> object 4, then six upgrade levels at 0.
    Append(b, {0x09, 4, 0, 0, 0});
    b.insert(b.end(), 6 * 4, 0x00);
    // isPetUnlockeds -> 5; pet is the first "N.A": a string record (type 6) with id 6.
    Append(b, {0x09, 5, 0, 0, 0});
    Append(b, {0x06, 6, 0, 0, 0, 3}), Append(b, "N.A");
    // isSwordUnlockeds -> 7; sword "SWORD1" is new, id 8.
    Append(b, {0x09, 7, 0, 0, 0});
    Append(b, {0x06, 8, 0, 0, 0, 6}), Append(b, "SWORD1");
    // The other families: array ids 9 to 12, and each empty slot refers back to "N.A" (6).
    Append(b, {0x09, 9, 0, 0, 0, 0x09, 6, 0, 0, 0});
    Append(b, {0x09, 10, 0, 0, 0, 0x09, 6, 0, 0, 0});
    Append(b, {0x09, 11, 0, 0, 0, 0x09, 6, 0, 0, 0});
    Append(b, {0x09, 12, 0, 0, 0, 0x09, 6, 0, 0, 0});

    // Arrays in the order they were referred to: record type 15, id, length, element type.
    // Stars: 75 (0x4B) Int32 zeros.
    Append(b, {0x0F, 3, 0, 0, 0, 0x4B, 0, 0, 0, 8});
    b.insert(b.end(), 75 * 4, 0x00);
    // Skills: 6 booleans, first owned.
    Append(b, {0x0F, 4, 0, 0, 0, 6, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0});
    // Pets: 6, none.
    Append(b, {0x0F, 5, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    // Swords: 8, first owned.
    Append(b, {0x0F, 7, 0, 0, 0, 8, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    // Helmets 7, armors 5, boots 5, gloves 5, none owned.
    Append(b, {0x0F, 9, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    Append(b, {0x0F, 10, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    Append(b, {0x0F, 11, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    Append(b, {0x0F, 12, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0});
    // Message end.
    Append(b, {0x0B});
    return b;
}

GameInfos MustRead(const Bytes& bytes) {
    GameInfosStream::ReadResult r = GameInfosStream::Read(bytes);
    EXPECT_EQ(r.status, Status::Ok) << r.message;
    return r.infos ? *r.infos : Defaults();
}

TEST(GameInfosStream, DefaultSaveMatchesTheBytesWorkedOutByHand) {
    const Bytes expected = DefaultSaveByHand();
    const Bytes written = GameInfosStream::Write(Defaults());
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(written[i], expected[i]) << "first difference at byte " << i;
}

TEST(GameInfosStream, RoundTripsKeepEveryField) {
    for (const GameInfos& original : {Defaults(), profile_test::FullProfile()}) {
        const GameInfos back = MustRead(GameInfosStream::Write(original));
        EXPECT_TRUE(back.SameValues(original));
    }
    const GameInfos back = MustRead(GameInfosStream::Write(Defaults()));
    const std::vector<std::size_t> lengths = {back.levelStars->size(),        back.isSkillUnlockeds->size(),
                                              back.isPetUnlockeds->size(),    back.isSwordUnlockeds->size(),
                                              back.isHelmetUnlockeds->size(), back.isArmorUnlockeds->size(),
                                              back.isBootUnlockeds->size(),   back.isGloveUnlockeds->size()};
    EXPECT_EQ(lengths, (std::vector<std::size_t>{75, 6, 6, 8, 7, 5, 5, 5}));
    EXPECT_EQ(back.sfxVolume, 0.5f);
    EXPECT_EQ(back.musicVolume, 0.5f);
}

TEST(GameInfosStream, LongAndNonAsciiStringsKeepTheirBytes) {
    GameInfos g = Defaults();
    std::string name;
    for (int i = 0; i < 100; ++i) name += "\xC3\xA9";  // 100 x "é": 200 bytes
    g.pet = name;
    const Bytes bytes = GameInfosStream::Write(g);
    // 200 bytes take two length bytes of seven bits each: 0xC8 (72 with the next-byte bit), 0x01.
    Bytes expected = {0x06, 6, 0, 0, 0, 0xC8, 0x01};
    Append(expected, name);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end());
    EXPECT_EQ(MustRead(bytes).pet, name);
}

TEST(GameInfosStream, StringsInlineReadTheSameAsSharedOnes) {
    const Bytes shared = GameInfosStream::Write(Defaults());
    const Bytes inlined = GameInfosStream::Write(Defaults(), {.shareStrings = false});
    // Four "N.A" references (5 bytes each) became string records (9 bytes each).
    EXPECT_EQ(inlined.size(), shared.size() + 4 * 4);
    EXPECT_TRUE(MustRead(inlined).SameValues(MustRead(shared)));
    EXPECT_TRUE(MustRead(inlined).SameValues(Defaults()));
}

// A writer of our own that hands out sparse ids, writes the arrays last-first and puts
// members in another order must still be understood: everything resolves by id and name.
TEST(GameInfosStream, SparseIdsReorderedArraysAndMembersStillResolve) {
    const GameInfos full = profile_test::FullProfile();
    nrbf::NrbfWriter w;
    w.Header(1);
    w.Library(7, "Somebody.Else, Version=2.0.0.0");
    std::vector<nrbf::NrbfWriter::Member> members;
    for (auto it = kGameInfosFields.rbegin(); it != kGameInfosFields.rend(); ++it) {
        switch (it->kind) {
            case GameInfosField::Kind::Int32:
                members.push_back({it->name, BinaryType::Primitive, PrimitiveType::Int32});
                break;
            case GameInfosField::Kind::Single:
                members.push_back({it->name, BinaryType::Primitive, PrimitiveType::Single});
                break;
            case GameInfosField::Kind::IntArray:
                members.push_back({it->name, BinaryType::PrimitiveArray, PrimitiveType::Int32});
                break;
            case GameInfosField::Kind::BoolArray:
                members.push_back({it->name, BinaryType::PrimitiveArray, PrimitiveType::Boolean});
                break;
            case GameInfosField::Kind::String:
                members.push_back({it->name, BinaryType::String});
                break;
        }
    }
    w.ClassWithMembersAndTypes(1, "GameInfos", members, 7);
    struct Later {
        std::int32_t id;
        const GameInfosField* field;
    };
    std::vector<Later> arrays;
    std::int32_t id = 1000;
    for (auto it = kGameInfosFields.rbegin(); it != kGameInfosFields.rend(); ++it) {
        std::visit(
            [&](auto member) {
                const auto& v = full.*member;
                using V = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::int32_t>)
                    w.Int32(v);
                else if constexpr (std::is_same_v<V, float>)
                    w.Single(v);
                else if constexpr (std::is_same_v<V, OptString>)
                    w.ObjectString(id += 17, *v);
                else {
                    w.MemberReference(id += 17);
                    arrays.push_back({id, &*it});
                }
            },
            it->member);
    }
    for (auto it = arrays.rbegin(); it != arrays.rend(); ++it) {
        std::visit(
            [&](auto member) {
                const auto& v = full.*member;
                using V = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<V, IntArray>)
                    w.ArrayOfInt32(it->id, *v);
                else if constexpr (std::is_same_v<V, BoolArray>)
                    w.ArrayOfBoolean(it->id, *v);
            },
            it->field->member);
    }
    w.MessageEnd();
    EXPECT_TRUE(MustRead(w.bytes()).SameValues(full));
}

// Another legal shape: a class record without member types, so every value comes as its
// own record (boxed primitives), and the arrays defined right where their member stands,
// the stars as a general array record.
TEST(GameInfosStream, UntypedMembersAndArraysDefinedInPlaceRead) {
    const GameInfos full = profile_test::FullProfile();
    nrbf::NrbfWriter w;
    w.Header(1);
    w.Library(2, "x");
    w.Byte(3);  // class with members, no types
    w.Int32(1);
    w.LengthPrefixedString("GameInfos");
    w.Int32(GameInfos::kFieldCount);
    for (const GameInfosField& f : kGameInfosFields) w.LengthPrefixedString(f.name);
    w.Int32(2);
    std::int32_t id = 10;
    for (const GameInfosField& f : kGameInfosFields) {
        std::visit(
            [&](auto member) {
                const auto& v = full.*member;
                using V = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::int32_t>) {
                    w.Byte(8), w.Byte(8), w.Int32(v);
                } else if constexpr (std::is_same_v<V, float>) {
                    w.Byte(8), w.Byte(11), w.Single(v);
                } else if constexpr (std::is_same_v<V, OptString>) {
                    w.ObjectString(++id, *v);
                } else if constexpr (std::is_same_v<V, IntArray>) {
                    // General array: id, shape 0 (single), rank 1, length, element kind 0 + Int32.
                    w.Byte(7), w.Int32(++id), w.Byte(0), w.Int32(1),
                        w.Int32(static_cast<std::int32_t>(v->size()));
                    w.Byte(0), w.Byte(8);
                    for (std::int32_t x : *v) w.Int32(x);
                } else {
                    w.ArrayOfBoolean(++id, *v);
                }
            },
            f.member);
    }
    w.MessageEnd();
    EXPECT_TRUE(MustRead(w.bytes()).SameValues(full));
}

TEST(GameInfosStream, NullArraysAndStringsAreAcceptedAsAbsent) {
    GameInfos g = Defaults();
    g.levelStars = nullptr;
    g.isGloveUnlockeds = nullptr;
    g.pet = std::nullopt;
    const GameInfos back = MustRead(GameInfosStream::Write(g));
    EXPECT_EQ(back.levelStars, nullptr);
    EXPECT_EQ(back.isGloveUnlockeds, nullptr);
    EXPECT_FALSE(back.pet.has_value());
    EXPECT_EQ(back.helmet, "N.A");  // no longer a back-reference: the first "N.A" is now helmet's
    EXPECT_TRUE(back.SameValues(g));
}

TEST(GameInfosStream, OneArrayObjectForTwoFieldsStaysShared) {
    GameInfos g = Defaults();
    g.isBootUnlockeds = g.isArmorUnlockeds;
    const Bytes once = GameInfosStream::Write(g);
    EXPECT_EQ(once.size(), GameInfosStream::Write(Defaults()).size() - 15);  // one 5-boolean array fewer
    const GameInfos back = MustRead(once);
    EXPECT_EQ(back.isBootUnlockeds, back.isArmorUnlockeds);
}

TEST(GameInfosStream, ARootOfAnotherClassYieldsNothing) {
    nrbf::NrbfWriter w;
    w.Header(1);
    w.Library(2, "Other");
    w.ClassWithMembersAndTypes(1, "PlayerSettings", {{"level", BinaryType::Primitive, PrimitiveType::Int32}},
                               2);
    w.Int32(3);
    w.MessageEnd();
    GameInfosStream::ReadResult r = GameInfosStream::Read(w.bytes());
    EXPECT_EQ(r.status, Status::Foreign);
    EXPECT_FALSE(r.infos);

    // A lone string as the root is foreign too.
    nrbf::NrbfWriter s;
    s.Header(1);
    s.ObjectString(1, "GameInfos");
    s.MessageEnd();
    EXPECT_EQ(GameInfosStream::Read(s.bytes()).status, Status::Foreign);
}

// Byte offsets in the new player's stream, from its layout above: header 17, library 6 + 66.
constexpr std::size_t kLibraryNameLengthAt = 22;                     // the 0x42 after the library id
constexpr std::size_t kMemberCountAt = 17 + 6 + 66 + 1 + 4 + 1 + 9;  // after class id and name

std::size_t FindBytes(const Bytes& hay, std::initializer_list<std::uint8_t> needle) {
    const Bytes n(needle);
    auto it = std::search(hay.begin(), hay.end(), n.begin(), n.end());
    return static_cast<std::size_t>(it - hay.begin());
}

TEST(GameInfosStream, DamagedStreamsOfEveryKindYieldNothing) {
    const Bytes good = GameInfosStream::Write(Defaults());
    ASSERT_EQ(good[kLibraryNameLengthAt], 0x42);
    ASSERT_EQ(good[kMemberCountAt], 33);
    const std::size_t starsRecord = FindBytes(good, {0x0F, 3, 0, 0, 0, 0x4B});
    const std::size_t starsRef = FindBytes(good, {0x09, 3, 0, 0, 0});
    const std::size_t levelName = FindBytes(good, {5, 'l', 'e', 'v', 'e', 'l'});
    const std::size_t swordString = FindBytes(good, {0x06, 8, 0, 0, 0, 6});
    ASSERT_LT(starsRecord, good.size());

    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }},
        {"not a stream at all",
         [](Bytes& b) {
             b.assign({'{', '"', 'l', 'e', 'v', 'e', 'l', '"', '}'});
         }},
        {"cut in the header", [](Bytes& b) { b.resize(9); }},
        {"cut in the class record", [](Bytes& b) { b.resize(200); }},
        {"cut in the stars", [&](Bytes& b) { b.resize(starsRecord + 100); }},
        {"no message end", [](Bytes& b) { b.pop_back(); }},
        {"wrong version", [](Bytes& b) { b[9] = 2; }},
        {"huge string length",
         [&](Bytes& b) {
             b[kLibraryNameLengthAt] = 0xFF,
             b.insert(b.begin() + kLibraryNameLengthAt + 1, {0xFF, 0xFF, 0xFF, 0x07});
         }},
        {"string length past 2^31",
         [&](Bytes& b) {
             b.insert(b.begin() + kLibraryNameLengthAt, {0xFF, 0xFF, 0xFF, 0xFF});
         }},
        {"huge member count", [&](Bytes& b) { b[kMemberCountAt + 3] = 0x7F; }},
        {"huge array length", [&](Bytes& b) { b[starsRecord + 8] = 0x7F; }},
        {"negative array length", [&](Bytes& b) { b[starsRecord + 8] = 0xFF; }},
        {"reference to a missing id", [&](Bytes& b) { b[starsRef + 1] = 99; }},
        {"two objects with one id", [&](Bytes& b) { b[swordString + 1] = 6; }},
        {"reference to the record itself", [&](Bytes& b) { b[starsRef + 1] = 1; }},
        {"stars of the wrong element type", [&](Bytes& b) { b[starsRecord + 9] = 11; }},
        {"bad primitive type", [&](Bytes& b) { b[starsRecord + 9] = 4; }},
        {"unknown record type", [&](Bytes& b) { b[starsRecord] = 0x63; }},
        {"a missing member", [&](Bytes& b) { b[levelName + 1] = 'L'; }},
        {"a member twice", [&](Bytes& b) { std::copy_n("sword", 5, b.begin() + levelName + 1); }},
        {"string that is not UTF-8", [&](Bytes& b) { b[swordString + 6] = 0xC0; }},
        {"root id that names nothing", [](Bytes& b) { b[1] = 50; }},
        {"unknown library", [](Bytes& b) { b[1 + 16 + 1] = 9; }},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        c.damage(b);
        GameInfosStream::ReadResult r = GameInfosStream::Read(b);
        EXPECT_EQ(r.status, Status::Malformed) << c.what;
        EXPECT_FALSE(r.infos) << c.what;
        EXPECT_FALSE(r.message.empty()) << c.what;
    }
}

// A member that refers to the record holding it, objects that refer to each other and
// deeply nested inline objects are legal shapes for other graphs; none may hang or blow
// the stack, and none is a save.
TEST(GameInfosStream, CyclesAndDeepNestingAreHandledWithoutRecursion) {
    nrbf::NrbfWriter cyc;
    cyc.Header(1);
    cyc.Library(2, "x");
    cyc.ClassWithMembersAndTypes(1, "GameInfos", {{"levelStars", BinaryType::Object}}, 2);
    cyc.MemberReference(1);
    cyc.MessageEnd();
    EXPECT_EQ(GameInfosStream::Read(cyc.bytes()).status, Status::Malformed);

    nrbf::NrbfWriter deep;
    deep.Header(1);
    deep.Library(2, "x");
    for (int i = 1; i <= 100000; ++i)
        deep.ClassWithMembersAndTypes(i, "Node", {{"next", BinaryType::Object}}, 2);
    deep.ObjectNull();
    deep.MessageEnd();
    GameInfosStream::ReadResult r = GameInfosStream::Read(deep.bytes());
    EXPECT_EQ(r.status, Status::Malformed);
    EXPECT_NE(r.message.find("nested"), std::string::npos) << r.message;
}

// The direct reader of our own layout and the general reader must never disagree: whatever
// the direct one reads, the general one reads alike (values, and which arrays are one
// object); the saves we write take the direct way. Held against the fuzz corpus and against
// every cut and many one-byte damages of our own saves.
TEST(GameInfosStream, TheDirectReaderAgreesWithTheGeneralOne) {
    std::size_t direct = 0;
    const auto check = [&](const Bytes& bytes, const auto& describe) {
        const std::optional<GameInfos> own = GameInfosStream::ReadOwnLayout(bytes);
        if (!own) return;
        ++direct;
        const GameInfosStream::ReadResult any = GameInfosStream::ReadAnyLayout(bytes);
        ASSERT_EQ(any.status, Status::Ok)
            << describe() << ": only the direct reader took it (" << any.message << ")";
        ASSERT_TRUE(own->SameValues(*any.infos)) << describe();
        ASSERT_EQ(own->isArmorUnlockeds == own->isBootUnlockeds,
                  any.infos->isArmorUnlockeds == any.infos->isBootUnlockeds)
            << describe();
    };

    std::size_t corpus = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CW_SAVE_CORPUS_DIR)) {
        check(profile_test::ReadFile(entry.path().string()),
              [&] { return entry.path().filename().string(); });
        ++corpus;
    }
    ASSERT_GE(corpus, 5u);

    GameInfos nulls = profile_test::FullProfile();
    nulls.levelStars = nullptr, nulls.pet = std::nullopt, nulls.isGloveUnlockeds = nullptr;
    GameInfos shared = Defaults();
    shared.isBootUnlockeds = shared.isArmorUnlockeds;
    GameInfos accented = Defaults();
    accented.pet = "p\xC3\xA9t";
    const std::vector<std::pair<std::string, Bytes>> ours = {
        {"default", GameInfosStream::Write(Defaults())},
        {"default, strings inline", GameInfosStream::Write(Defaults(), {.shareStrings = false})},
        {"full", GameInfosStream::Write(profile_test::FullProfile())},
        {"null members", GameInfosStream::Write(nulls)},
        {"one array for two fields", GameInfosStream::Write(shared)},
        {"non-ASCII string", GameInfosStream::Write(accented)},
    };
    for (const auto& [name, bytes] : ours) {
        const std::size_t before = direct;
        check(bytes, [&] { return name; });
        EXPECT_EQ(direct, before + 1) << name << " did not take the direct way";
        for (std::size_t n = 0; n < bytes.size(); ++n)
            check(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)),
                  [&] { return name + " cut to " + std::to_string(n); });
        // Every byte past the header, where tags, ids, lengths and texts stand.
        Bytes damaged = bytes;
        for (std::size_t i = 17; i < bytes.size(); ++i) {
            for (std::uint8_t v : {0x00, 0x01, 0x03, 0x06, 0x09, 0x0A, 0x0B, 0x0F, 0x80, 0xFF}) {
                damaged[i] = v;
                check(damaged,
                      [&] { return name + ", byte " + std::to_string(i) + " = " + std::to_string(v); });
            }
            damaged[i] = bytes[i];
        }
    }
    // Damage to a plain value (a coin count) still reads the direct way.
    EXPECT_GT(direct, 10 * ours.size());
}

}  // namespace
