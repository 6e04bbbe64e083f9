/*
 * Decodes a .NET binary-serialized object stream (NRBF) from a byte span into a Graph of objects
 * and class layouts. NrbfReader::Parse runs one Parser, which walks the bytes front to back; each
 * record adds objects to the graph, and nested contents wait on an explicit stack of frames
 * instead of recursive calls. References and library ids are collected on the way and checked once
 * the end record is reached. Malformed input throws ParseError, which Parse turns into a message
 * and an empty result, so a caller gets a whole graph or none.
 */
#include "game/profile/NrbfReader.h"

#include <string_view>
#include <unordered_set>
#include <utility>

namespace nrbf {
namespace {

// Thrown by Parser::Fail and caught in NrbfReader::Parse, which adds the byte position to the
// text.
struct ParseError {
    std::string what;
};

// Bytes of a fixed-size primitive; 0 for the variable-size ones (Char, Decimal); -1 when the
// tag is not a primitive a value may have.
int PrimitiveSize(std::uint8_t t) {
    switch (static_cast<PrimitiveType>(t)) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            return 0;
        // PrimitiveType::Null ends up here too, which lets ReadClassInfo use it to mark a member
        // without a primitive type.
        default:
            return -1;
    }
}

// Single-use reader: Run moves the graph out, so a second stream needs a new Parser. Objects,
// classes and frames are addressed by index instead of by pointer, because reading a nested record
// can grow those lists and move their elements.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // While a frame is open the next bytes belong to it, so Step has priority. Library, end and
    // top-level object records are looked for here only when the stack is empty; an end record
    // inside an unfinished object therefore fails as an unexpected value. Reading stops at
    // MessageEnd, whatever bytes follow it.
    Graph Run() {
        ReadHeader();
        for (;;) {
            if (!stack_.empty()) {
                Step();
                continue;
            }
            const std::uint8_t t = U8();
            switch (static_cast<RecordType>(t)) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    break;
                case RecordType::MessageEnd:
                    Finish();
                    return std::move(graph_);
                default:
                    if (!IsObjectRecord(t)) Fail("unexpected record type " + std::to_string(t));
                    ReadObjectRecord(t);
            }
        }
    }

    // Still usable after Run has thrown, which is how Parse tells where reading stopped.
    std::size_t position() const { return pos_; }

private:
    // An object whose contents are still being read. Class frames use `next` and array frames use
    // `remaining`; the other one stays 0.
    struct Frame {
        bool isClass;
        std::size_t object;
        std::size_t next;         // class: next member
        std::uint64_t remaining;  // array: elements still to read
    };

    [[noreturn]] void Fail(std::string what) { throw ParseError{std::move(what)}; }

    // Must come before any direct access to bytes_. The subtraction cannot wrap because pos_ never
    // passes the end, whereas a test of pos_ + n could overflow for a huge n.
    void Need(std::size_t n) {
        if (bytes_.size() - pos_ < n) Fail("stream ends early");
    }
    std::size_t Left() const { return bytes_.size() - pos_; }
    std::uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    // Little-endian whatever the host's byte order: 01 02 00 00 gives 1 | 2 << 8 = 513. n is at
    // most 8, the width of the result.
    std::uint64_t Fixed(std::size_t n) {
        Need(n);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += n;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4))); }
    // Rejects negative lengths here, since callers cast the result to unsigned types, where -1
    // would become an enormous count.
    std::int32_t Count(const char* what) {
        const std::int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what);
        return n;
    }
    // Seven bits per byte, lowest group first, with the top bit meaning that more follow: AC 02
    // gives 0x2C | 2 << 7 = 300. The fifth byte may use only its low three bits, which keeps the
    // length within 31 bits and also rules out a sixth byte.
    std::size_t VarLength() {
        std::uint32_t v = 0;
        for (int i = 0; i < 5; ++i) {
            const std::uint8_t b = U8();
            if (i == 4 && (b & 0xF8)) Fail("string length out of range");
            v |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if (!(b & 0x80)) return v;
        }
        Fail("string length out of range");
    }
    std::string String() {
        const std::size_t n = VarLength();
        // Checked before the string is built, so a false length neither reads past the span nor
        // allocates for bytes that are not there.
        Need(n);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        if (!IsValidUtf8(s)) Fail("string is not UTF-8");
        return s;
    }

    // Must accept the same record types that ReadObjectRecord has cases for.
    static bool IsObjectRecord(std::uint8_t t) { return (t >= 1 && t <= 7) || (t >= 15 && t <= 17); }

    void ReadHeader() {
        if (U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not a serialized stream (no header)");
        graph_.rootId = I32();
        I32();  // header id
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version");
    }

    void ReadLibrary() {
        const std::int32_t id = I32();
        // The library name is read only to move past it; the id is all that later checks need.
        String();
        if (!libraries_.insert(id).second) Fail("library id " + std::to_string(id) + " defined twice");
    }

    // Returns the index of the new object in graph_.objects. Ids must be non-zero and unique, as
    // references are resolved by id. The call may move existing objects, so pointers and
    // references into the list must not be used after it.
    std::size_t NewObject(Object::Kind kind, std::int32_t id) {
        if (id == 0) Fail("object id 0");
        if (graph_.objects.size() >= NrbfReader::kMaxObjects) Fail("too many objects");
        if (!graph_.indexById.emplace(id, graph_.objects.size()).second)
            Fail("object id " + std::to_string(id) + " defined twice");
        Object o;
        o.kind = kind;
        o.id = id;
        graph_.objects.push_back(std::move(o));
        return graph_.objects.size() - 1;
    }

    // The stack lives on the heap, so nesting costs no call depth; the limit bounds how far a
    // stream can make it grow.
    void Push(Frame f) {
        if (stack_.size() >= NrbfReader::kMaxDepth) Fail("objects nested too deeply");
        stack_.push_back(f);
    }

    // Checking the tag as it is read means ReadPrimitive and ReadPrimitiveElements never meet a
    // size of -1.
    std::uint8_t ValidPrimitive() {
        const std::uint8_t p = U8();
        if (PrimitiveSize(p) < 0) Fail("bad primitive type " + std::to_string(p));
        return p;
    }

    // What follows a member's or an element's type: the primitive of a primitive or primitive
    // array (returned), the name of a class and, for a user class, its library. 0 for the rest.
    std::uint8_t ReadAdditionalInfo(BinaryType type) {
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return ValidPrimitive();
            case BinaryType::SystemClass:
                String();
                break;
            case BinaryType::Class:
                String();
                // Recorded even though the class name is dropped, so that Finish can check that
                // the library was defined.
                usedLibraries_.push_back(I32());
                break;
            default:
                break;
        }
        return 0;
    }

    // Fixed-size values are kept as raw bits, without conversion or sign extension. Char and
    // Decimal are only stepped over: the result carries their type but not their content.
    Value ReadPrimitive(std::uint8_t p) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.primitive = static_cast<PrimitiveType>(p);
        const int size = PrimitiveSize(p);
        if (size > 0) {
            v.bits = Fixed(static_cast<std::size_t>(size));
        } else if (v.primitive == PrimitiveType::Char) {
            const std::uint8_t lead = U8();
            // The lead byte tells how many bytes follow: E2 has the high bits 1110, so two more
            // are skipped.
            const std::size_t extra = lead < 0x80             ? 0
                                      : (lead & 0xE0) == 0xC0 ? 1
                                      : (lead & 0xF0) == 0xE0 ? 2
                                                              : 3;
            Need(extra);
            pos_ += extra;
        } else {  // Decimal travels as text
            String();
        }
        return v;
    }

    // Appends the class layout to graph_.classes and returns its index. The object's id comes
    // first in the record, so it is handed back through `id` for the caller to create the object.
    std::size_t ReadClassInfo(bool typed, bool hasLibrary, std::int32_t& id) {
        id = I32();
        ClassInfo ci;
        ci.name = String();
        const std::int32_t count = Count("member count");
        // Each name takes at least its length byte, so a count above the bytes left cannot be
        // honest and is refused before the loop.
        if (static_cast<std::size_t>(count) > Left()) Fail("member count beyond the stream");
        for (std::int32_t i = 0; i < count; ++i) ci.memberNames.push_back(String());
        ci.primitives.assign(ci.memberNames.size(), PrimitiveType::Null);
        if (typed) {
            ci.hasTypes = true;
            Need(ci.memberNames.size());
            for (std::size_t i = 0; i < ci.memberNames.size(); ++i) {
                const std::uint8_t b = U8();
                if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                    Fail("bad member type " + std::to_string(b));
                ci.types.push_back(static_cast<BinaryType>(b));
            }
            // A second loop is needed because the stream holds all the type bytes first and then
            // the extra information in the same member order. Reading both in one pass would take
            // one member's extra data for the next one's type.
            for (std::size_t i = 0; i < ci.types.size(); ++i)
                if (const std::uint8_t p = ReadAdditionalInfo(ci.types[i]))
                    ci.primitives[i] = static_cast<PrimitiveType>(p);
        }
        if (hasLibrary) {
            ci.libraryId = I32();
            usedLibraries_.push_back(ci.libraryId);
        }
        graph_.classes.push_back(std::move(ci));
        return graph_.classes.size() - 1;
    }

    // Any record that defines an object. Contents that come as further records (class
    // members, object array elements) are read later through the frame it pushes.
    void ReadObjectRecord(std::uint8_t t) {
        switch (static_cast<RecordType>(t)) {
            case RecordType::ClassWithId: {
                const std::int32_t id = I32();
                const std::int32_t metadataId = I32();
                const Object* meta = graph_.Find(metadataId);
                if (!meta || meta->kind != Object::Kind::Class)
                    Fail("class metadata id " + std::to_string(metadataId) + " unknown");
                // Copied out before NewObject, which may move the objects that `meta` points into.
                // The metadata id names an earlier object of the same class, and that object may
                // itself have borrowed its layout this way.
                const std::size_t cls = meta->classIndex;
                const std::size_t obj = NewObject(Object::Kind::Class, id);
                graph_.objects[obj].classIndex = cls;
                Push({true, obj, 0, 0});
                return;
            }
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                const auto rt = static_cast<RecordType>(t);
                const bool typed = rt == RecordType::SystemClassWithMembersAndTypes ||
                                   rt == RecordType::ClassWithMembersAndTypes;
                const bool hasLibrary =
                    rt == RecordType::ClassWithMembers || rt == RecordType::ClassWithMembersAndTypes;
                std::int32_t id = 0;
                const std::size_t cls = ReadClassInfo(typed, hasLibrary, id);
                const std::size_t obj = NewObject(Object::Kind::Class, id);
                graph_.objects[obj].classIndex = cls;
                Push({true, obj, 0, 0});
                return;
            }
            case RecordType::BinaryObjectString: {
                const std::int32_t id = I32();
                std::string s = String();
                graph_.objects[NewObject(Object::Kind::String, id)].text = std::move(s);
                return;
            }
            case RecordType::ArraySinglePrimitive: {
                const std::int32_t id = I32();
                const std::int32_t length = Count("array length");
                const std::uint8_t p = ValidPrimitive();
                ReadPrimitiveElements(NewObject(Object::Kind::PrimitiveArray, id), p,
                                      static_cast<std::uint64_t>(length));
                return;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const std::int32_t id = I32();
                const std::int32_t length = Count("array length");
                // The length is not compared with the bytes left, because one short null-run
                // record can stand for many elements. Nothing is reserved for it either; the frame
                // only counts down.
                Push({false, NewObject(Object::Kind::OtherArray, id), 0, static_cast<std::uint64_t>(length)});
                return;
            }
            case RecordType::BinaryArray:
                ReadBinaryArray();
                return;
            default:
                Fail("unexpected record type " + std::to_string(t));
        }
    }

    void ReadPrimitiveElements(std::size_t obj, std::uint8_t p, std::uint64_t count) {
        const int size = PrimitiveSize(p);
        // Dividing avoids the overflow that count * size could have. With 10 bytes left and Int32
        // elements, 10 / 4 = 2, so a count of 3 fails before anything is reserved.
        if (size > 0 && count > Left() / static_cast<std::size_t>(size)) Fail("array longer than the stream");
        // Char and Decimal elements vary in size but take at least one byte each.
        if (size == 0 && count > Left()) Fail("array longer than the stream");
        Object& o = graph_.objects[obj];
        o.elementType = static_cast<PrimitiveType>(p);
        if (o.elementType == PrimitiveType::Int32) {
            o.ints.reserve(count);
            for (std::uint64_t i = 0; i < count; ++i) o.ints.push_back(I32());
        } else if (o.elementType == PrimitiveType::Boolean) {
            o.bools.reserve(count);
            for (std::uint64_t i = 0; i < count; ++i) o.bools.push_back(U8() != 0);
        } else {
            // Other element types are read for their length alone; the object keeps the element
            // type but no values.
            for (std::uint64_t i = 0; i < count; ++i) ReadPrimitive(p);
        }
    }

    void ReadBinaryArray() {
        const std::int32_t id = I32();
        const std::uint8_t shape = U8();
        if (shape > 5) Fail("bad array shape " + std::to_string(shape));
        const std::int32_t rank = Count("array rank");
        if (rank < 1 || rank > 32) Fail("bad array rank");
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            // Both factors stay below 2^31, so the product fits in 64 bits and the limit can be
            // tested after each multiplication.
            total *= static_cast<std::uint64_t>(Count("array length"));
            if (total > 0x7FFFFFFFu) Fail("array too large");
        }
        bool zeroBased = true;
        if (shape >= 3)
            for (std::int32_t i = 0; i < rank; ++i) zeroBased = I32() == 0 && zeroBased;
        const std::uint8_t elem = U8();
        if (elem > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) Fail("bad element type");
        const std::uint8_t p = ReadAdditionalInfo(static_cast<BinaryType>(elem));
        if (static_cast<BinaryType>(elem) == BinaryType::Primitive) {
            // A plain one-dimensional array of primitives is the same thing as the single
            // primitive array record; anything fancier is read and set aside.
            const bool plain = rank == 1 && zeroBased && (shape == 0 || shape == 3);
            const std::size_t obj =
                NewObject(plain ? Object::Kind::PrimitiveArray : Object::Kind::OtherArray, id);
            ReadPrimitiveElements(obj, p, total);
            if (!plain) {
                graph_.objects[obj].ints.clear();
                graph_.objects[obj].bools.clear();
            }
            return;
        }
        Push({false, NewObject(Object::Kind::OtherArray, id), 0, total});
    }

    // A value that comes as a record: a boxed primitive, a reference, a null (a run of them
    // inside arrays), or an object defined right here.
    Value ReadValueRecord(bool inArray, std::uint64_t& nulls) {
        nulls = 0;
        for (;;) {
            const std::uint8_t t = U8();
            Value v;
            switch (static_cast<RecordType>(t)) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case RecordType::MemberPrimitiveTyped:
                    return ReadPrimitive(ValidPrimitive());
                case RecordType::MemberReference:
                    v.kind = Value::Kind::Reference;
                    v.id = I32();
                    refs_.push_back(v.id);
                    return v;
                case RecordType::ObjectNull:
                    nulls = 1;
                    return v;
                case RecordType::ObjectNullMultiple256:
                    if (!inArray) Fail("null run outside an array");
                    nulls = U8();
                    return v;
                case RecordType::ObjectNullMultiple:
                    if (!inArray) Fail("null run outside an array");
                    nulls = static_cast<std::uint64_t>(Count("null count"));
                    return v;
                default:
                    if (!IsObjectRecord(t))
                        Fail("unexpected record type " + std::to_string(t) + " for a value");
                    // ReadObjectRecord adds exactly one object before it returns, since nested
                    // contents wait in a frame, so the new object sits at the old size. The
                    // reference is complete although its members may still be unread.
                    const std::size_t before = graph_.objects.size();
                    ReadObjectRecord(t);
                    v.kind = Value::Kind::Reference;
                    v.id = graph_.objects[before].id;
                    return v;
            }
        }
    }

    // Does one unit of work on the innermost frame: reads one member or array item, or pops the
    // frame when it is finished.
    void Step() {
        const std::size_t top = stack_.size() - 1;
        if (stack_[top].isClass) {
            const std::size_t obj = stack_[top].object;
            const ClassInfo& ci = graph_.classes[graph_.objects[obj].classIndex];
            const std::size_t i = stack_[top].next;
            if (i == ci.memberNames.size()) {
                stack_.pop_back();
                return;
            }
            // Advanced before the value is read, because a nested object pushes its own frame on
            // top. When that one is popped, this frame goes on with the following member.
            ++stack_[top].next;
            Value v;
            if (ci.hasTypes && ci.types[i] == BinaryType::Primitive) {
                v = ReadPrimitive(static_cast<std::uint8_t>(ci.primitives[i]));
            } else {
                std::uint64_t nulls = 0;
                v = ReadValueRecord(false, nulls);
            }
            graph_.objects[obj].members.push_back(v);  // `ci` may be stale here; not used
            return;
        }
        if (stack_[top].remaining == 0) {
            stack_.pop_back();
            return;
        }
        std::uint64_t nulls = 0;
        // Array items are counted but not stored; objects defined among them still enter the
        // graph. An array with 5 left that meets a null run of 3 has 2 left, and a run of 6 would
        // fail.
        const Value v = ReadValueRecord(true, nulls);
        const std::uint64_t used = v.kind == Value::Kind::Null ? nulls : 1;
        if (used > stack_[top].remaining) Fail("null run past the end of its array");
        stack_[top].remaining -= used;
    }

    // Runs at the end because an object may be referred to before its own record has been read.
    void Finish() {
        for (std::int32_t r : refs_)
            if (!graph_.Find(r)) Fail("reference to unknown object id " + std::to_string(r));
        for (std::int32_t l : usedLibraries_)
            if (!libraries_.count(l)) Fail("unknown library id " + std::to_string(l));
    }

    std::span<const std::uint8_t> bytes_;
    // Never greater than bytes_.size(); Need and Left rely on it.
    std::size_t pos_ = 0;
    Graph graph_;
    std::vector<Frame> stack_;
    std::vector<std::int32_t> refs_;
    std::vector<std::int32_t> usedLibraries_;
    std::unordered_set<std::int32_t> libraries_;
};

}  // namespace

// Strict check: besides malformed sequences it refuses overlong forms, surrogates and values above
// 0x10FFFF. An empty string is valid.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The sequence needs n + 1 bytes including the lead, so having only n left means it is cut
        // short.
        if (s.size() - i <= n) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point that needs n continuation bytes; a lower one is overlong, as C0 80,
        // which decodes to 0. Entry 0 is only a filler, since single bytes are handled above.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// On success `error` is left as it was.
std::optional<Graph> NrbfReader::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
    // Declared outside the try block so that the handler can still ask for its position.
    Parser parser(bytes);
    try {
        return parser.Run();
    } catch (const ParseError& e) {
        // The position is where reading stopped, which can lie after the offending byte: a wrong
        // first byte is reported at byte 1, as U8 has already stepped over it.
        error = e.what + " at byte " + std::to_string(parser.position());
        return std::nullopt;
    }
}

}  // namespace nrbf
