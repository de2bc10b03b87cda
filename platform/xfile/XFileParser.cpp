#include "XFileParser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "xfile/dxfile.h"

namespace {

// Both limits bound recursion: ParseObject re-enters itself through ParseChildren, and ReadMembers
// through template-typed members.
const int MAX_OBJECT_DEPTH = 64;
const int MAX_TEMPLATE_DEPTH = 32;

// A range test, so it depends on the order of the XFileTokenKind values; VOID is refused as a
// member type.
bool IsPrimitive(XFileTokenKind kind) {
    return kind >= XTOKEN_WORD && kind <= XTOKEN_CSTRING && kind != XTOKEN_VOID;
}

size_t PrimitiveBytes(XFileTokenKind kind) {
    switch (kind) {
        case XTOKEN_WORD:
        case XTOKEN_SWORD:
            return 2;
        case XTOKEN_DWORD:
        case XTOKEN_SDWORD:
        case XTOKEN_FLOAT:
            return 4;
        case XTOKEN_DOUBLE:
            return 8;
        case XTOKEN_CHAR:
        case XTOKEN_UCHAR:
            return 1;
        default:
            return sizeof(char*);
    }
}

bool IsString(XFileTokenKind kind) {
    return kind == XTOKEN_LPSTR || kind == XTOKEN_UNICODE || kind == XTOKEN_CSTRING;
}

// Integers are kept modulo 2^32, as a DWORD member stores them.
DWORD ToDword(double value) {
    // Converting a double outside the int64_t range is undefined, so such values, infinities and
    // NaN become 0.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18) return 0;
    // Going through int64_t lets negative numbers wrap: -1 becomes 4294967295. Fractions are cut
    // off, so 2.7 becomes 2.
    return static_cast<DWORD>(static_cast<int64_t>(value));
}

void Append(std::vector<uint8_t>& data, const void* bytes, size_t size) {
    const uint8_t* from = static_cast<const uint8_t*>(bytes);
    data.insert(data.end(), from, from + size);
}

const char* KindText(XFileTokenKind kind) {
    switch (kind) {
        case XTOKEN_OBRACE:
            return "'{'";
        case XTOKEN_CBRACE:
            return "'}'";
        case XTOKEN_CBRACKET:
            return "']'";
        case XTOKEN_SEMICOLON:
            return "';'";
        default:
            return "a token";
    }
}

}  // namespace

// Keeps the first failure and ignores later ones, so the innermost cause survives while callers
// unwind. The pointer is stored as it is, so expected must be a string that outlives the parser,
// such as a literal. Returning false lets callers write "return Fail(...)".
bool XFileParser::Fail(const char* expected, const XFileToken& at) {
    if (!m_expected) {
        m_expected = at.kind == XTOKEN_ERROR ? "a well-formed token" : expected;
        m_errorOffset = at.offset;
    }
    return false;
}

// Blames the last token taken. Where the offending token has only been peeked at, callers pass it
// to the other overload, or the offset would point one token too early.
bool XFileParser::Fail(const char* expected) { return Fail(expected, m_lexer.Current()); }

// Compares before subtracting, so the unsigned budget cannot wrap round to a huge value; a refused
// charge leaves it unchanged.
bool XFileParser::Spend(uint64_t units) {
    if (units > m_work) return Fail("no more values than the file's size allows");
    m_work -= units;
    return true;
}

// Called before the memory it pays for is added to a node's data or strings, so the limit is met
// before the growth.
bool XFileParser::Build(size_t bytes) {
    if (bytes > m_bytes) return Fail("no more data than the reader builds for one file");
    m_bytes -= bytes;
    return true;
}

// Charges one object plus its bytes, so many tiny objects run out by number even when their memory
// is small.
bool XFileParser::BuildObject(size_t bytes) {
    if (m_objects == 0) return Fail("no more objects than the reader builds for one file");
    --m_objects;
    return Build(bytes);
}

// Takes the token even when it is the wrong one, which is why the one-argument Fail points at it.
bool XFileParser::Expect(XFileTokenKind kind) { return m_lexer.Next().kind == kind || Fail(KindText(kind)); }

HRESULT XFileParser::Next(std::unique_ptr<XFileNode>& object) {
    for (;;) {
        const XFileTokenKind kind = m_lexer.Peek().kind;
        if (kind == XTOKEN_END) return DXFILEERR_NOMOREOBJECTS;
        if (kind == XTOKEN_TEMPLATE) {
            if (!ParseTemplate()) return DXFILEERR_PARSEERROR;
            continue;
        }
        if (kind != XTOKEN_NAME) {
            Fail("a template or a data object", m_lexer.Peek());
            return DXFILEERR_PARSEERROR;
        }
        // An object that failed midway can leave list values unread; the next one must not start
        // with them.
        m_list = ListCursor();
        return ParseObject(object, 0) ? DXFILE_OK : DXFILEERR_PARSEERROR;
    }
}

// template Name { <GUID> members [restrictions] }
bool XFileParser::ParseTemplate() {
    m_lexer.Next();
    const XFileToken& name = m_lexer.Next();
    if (name.kind != XTOKEN_NAME) return Fail("a template name");
    // The template stays out of m_templates until its closing brace has been read, so it cannot
    // contain itself and ReadMembers never meets a cycle.
    auto type = std::make_shared<XFileTemplate>();
    // Copied now because name refers to the lexer's current token, which Expect replaces.
    type->name = name.text;
    if (!Expect(XTOKEN_OBRACE)) return false;
    const XFileToken& id = m_lexer.Next();
    if (id.kind != XTOKEN_GUID) return Fail("the template's GUID");
    type->id = id.guid;
    for (;;) {
        const XFileTokenKind kind = m_lexer.Peek().kind;
        if (kind == XTOKEN_CBRACE) break;
        if (kind == XTOKEN_OBRACKET) {
            if (!ParseRestrictions()) return false;
            // Restrictions end the template: after them nothing but the closing brace is accepted.
            break;
        }
        if (!Spend(1) || !ParseMember(*type)) return false;
    }
    if (!Expect(XTOKEN_CBRACE)) return false;
    // The first definition of a name stays: files often repeat the standard ones.
    m_templates.emplace(type->name, type);
    return true;
}

// [array] type name [dim]...;
bool XFileParser::ParseMember(XFileTemplate& owner) {
    // Built locally and added to owner at the end, so an array cannot name itself as its own size.
    XFileMember member;
    const bool array = m_lexer.Peek().kind == XTOKEN_ARRAY;
    if (array) m_lexer.Next();
    const XFileToken& type = m_lexer.Next();
    if (type.kind == XTOKEN_NAME) {
        auto found = m_templates.find(type.text);
        if (found == m_templates.end()) return Fail("a known template as the member's type");
        member.nested = found->second;
        // A template of primitives has depth 1, one that holds it has 2, and so on; the check here
        // caps how deep ReadMembers can recurse.
        owner.depth = std::max(owner.depth, member.nested->depth + 1);
        if (owner.depth > MAX_TEMPLATE_DEPTH) return Fail("templates nested at most 32 deep");
    } else if (IsPrimitive(type.kind)) {
        member.primitive = type.kind;
    } else {
        return Fail("a member type");
    }
    const XFileToken& name = m_lexer.Next();
    if (name.kind != XTOKEN_NAME) return Fail("a member name");
    member.name = name.text;
    // Without the array keyword a '[' is left in place and fails as a missing ';'.
    while (array && m_lexer.Peek().kind == XTOKEN_OBRACKET) {
        m_lexer.Next();
        const XFileToken& size = m_lexer.Next();
        XFileDimension dimension;
        if (size.kind == XTOKEN_NAME) {
            // Searches the members read so far and takes the last match. Arrays and template-typed
            // members do not qualify, since ReadMembers records no single number for them.
            for (size_t i = 0; i < owner.members.size(); ++i)
                if (owner.members[i].name == size.text && owner.members[i].primitive != XTOKEN_NONE &&
                    owner.members[i].dimensions.empty())
                    dimension.member = static_cast<int>(i);
            if (dimension.member < 0) return Fail("an earlier single member as the array size");
            // Tells ReadMembers to keep the values of single members; templates without this flag
            // skip that table.
            owner.sizedArrays = true;
        } else if (size.kind == XTOKEN_INTEGER) {
            dimension.constant = size.integer;
        } else if (size.kind == XTOKEN_NUMBER && size.integral && size.number >= 0) {
            dimension.constant = ToDword(size.number);
        } else {
            return Fail("an array size");
        }
        member.dimensions.push_back(dimension);
        if (!Expect(XTOKEN_CBRACKET)) return false;
    }
    if (array && member.dimensions.empty()) return Fail("the array's size in '[' ']'", m_lexer.Peek());
    owner.members.push_back(member);
    return Expect(XTOKEN_SEMICOLON);
}

// [...] or [Name <GUID>, Name, ...]: which children may appear. Children are
// accepted whatever the restriction says, so only the syntax is checked.
bool XFileParser::ParseRestrictions() {
    m_lexer.Next();
    for (;;) {
        const XFileToken& token = m_lexer.Next();
        if (token.kind == XTOKEN_CBRACKET) return true;
        // The text lexer gives '...' as three DOT tokens. These four kinds are accepted in any
        // order or number.
        const bool allowed = token.kind == XTOKEN_DOT || token.kind == XTOKEN_NAME ||
                             token.kind == XTOKEN_GUID || token.kind == XTOKEN_COMMA;
        if (!allowed) return Fail("a template name, a GUID or '...'");
        if (!Spend(1)) return false;
    }
}

// Template [name] { [<GUID>] members children }
bool XFileParser::ParseObject(std::unique_ptr<XFileNode>& object, int depth) {
    if (depth > MAX_OBJECT_DEPTH) return Fail("data objects nested at most 64 deep", m_lexer.Peek());
    if (!Spend(1)) return false;
    const XFileToken& typeName = m_lexer.Next();
    auto type = m_templates.find(typeName.text);
    // The kind is tested as well as the lookup because token objects are reused, and one that is
    // not a name can still hold the text of an earlier token.
    if (typeName.kind != XTOKEN_NAME || type == m_templates.end()) return Fail("a known template name");
    // From here a failure leaves the caller with a partly built node, so object is meaningful only
    // on success.
    object = std::make_unique<XFileNode>();
    object->type = type->second;
    if (m_lexer.Peek().kind == XTOKEN_NAME) object->name = m_lexer.Next().text;
    // Includes the XFileChild record a nested object occupies in its parent; a top-level object is
    // charged for it too.
    if (!BuildObject(sizeof(XFileNode) + sizeof(XFileChild) + object->name.size())) return false;
    if (!Expect(XTOKEN_OBRACE)) return false;
    if (m_lexer.Peek().kind == XTOKEN_GUID) {
        object->id = m_lexer.Next().guid;
        object->hasId = true;
    }
    if (!ReadMembers(*object->type, *object)) return false;
    // A list may cover several members but must end with them: three values for a template of two
    // DWORD members leave one over and fail here, before the children are read.
    if (m_list.left != 0) return Fail("no more values in the list than the template has members");
    return ParseChildren(*object, depth);
}

// Takes the closing brace itself. Stray separators are skipped, which absorbs the extra ';' that
// text files put after the last member.
bool XFileParser::ParseChildren(XFileNode& node, int depth) {
    for (;;) {
        const XFileTokenKind kind = m_lexer.Peek().kind;
        if (kind == XTOKEN_COMMA || kind == XTOKEN_SEMICOLON) {
            m_lexer.Next();
        } else if (kind == XTOKEN_CBRACE) {
            m_lexer.Next();
            return true;
        } else if (kind == XTOKEN_OBRACE) {
            node.children.emplace_back();
            // ParseObject charges its own unit of work; a reference has to be charged here.
            if (!Spend(1) || !ParseReference(node.children.back())) return false;
        } else if (kind == XTOKEN_NAME) {
            node.children.emplace_back();
            // The reference to the new child's pointer stays valid during the recursion, because
            // nested objects add to their own children list and not to this one.
            if (!ParseObject(node.children.back().object, depth + 1)) return false;
        } else {
            return Fail("a data object, a reference or '}'", m_lexer.Peek());
        }
    }
}

// { name [<GUID>] } or { <GUID> }
bool XFileParser::ParseReference(XFileChild& child) {
    m_lexer.Next();
    if (m_lexer.Peek().kind == XTOKEN_NAME) child.referenceName = m_lexer.Next().text;
    if (m_lexer.Peek().kind == XTOKEN_GUID) {
        child.referenceId = m_lexer.Next().guid;
        child.hasReferenceId = true;
    }
    // Either part is enough, and both may be present; an empty pair of braces refers to nothing
    // and is refused.
    if (child.referenceName.empty() && !child.hasReferenceId)
        return Fail("the name or GUID of the object referred to", m_lexer.Peek());
    if (!BuildObject(sizeof(XFileChild) + child.referenceName.size())) return false;
    return Expect(XTOKEN_CBRACE);
}

// Appends one instance of type to node.data, calling itself for template-typed members. Nested
// instances write into the same node, so the result is one flat run of values, while each call
// keeps its own table of sizes.
bool XFileParser::ReadMembers(const XFileTemplate& type, XFileNode& node) {
    // Values of this instance's single members, for the array sizes that name them.
    std::vector<DWORD> values(type.sizedArrays ? type.members.size() : 0);
    for (size_t m = 0; m < type.members.size(); ++m) {
        const XFileMember& member = type.members[m];
        uint64_t count = 1;
        for (const XFileDimension& dimension : member.dimensions) {
            const DWORD size = dimension.member < 0 ? dimension.constant : values[dimension.member];
            // Each element costs at least one unit of work, so a product above m_work cannot
            // succeed; dividing avoids overflow. With 1000 units left and sizes 50 and 30, 50
            // passes (1 <= 20), then 30 fails (50 > 33). A size of 0 makes count 0 and nothing is
            // read.
            if (size != 0 && count > m_work / size) return Fail("no more values than the file's size allows");
            count *= size;
        }
        for (uint64_t i = 0; i < count; ++i) {
            // Charged per element even if the element reads no data, so large arrays of empty
            // templates still run down the budget.
            if (!Spend(1)) return false;
            DWORD integer = 0;
            if (member.nested ? !ReadMembers(*member.nested, node)
                              : !ReadPrimitive(member.primitive, node, integer))
                return false;
            // Stored at once so that later members can use it: a count member read as 3 makes an
            // array sized by it read three elements.
            if (!values.empty() && member.dimensions.empty()) values[m] = integer;
        }
    }
    return true;
}

bool XFileParser::ReadPrimitive(XFileTokenKind primitive, XFileNode& node, DWORD& integer) {
    if (IsString(primitive)) {
        std::string text;
        if (!ReadString(text) || !Build(sizeof(std::string) + text.size() + sizeof(char*))) return false;
        // A forward_list never moves its elements, so the pointer stored in data stays valid as
        // more strings are added. It lasts as long as the node does.
        node.strings.push_front(text);
        const char* pointer = node.strings.front().c_str();
        Append(node.data, &pointer, sizeof(pointer));
        return true;
    }
    double value = 0.0;
    // ReadNumber supplies both forms of the value; the member's type, not the token's, decides
    // which is stored. Values are appended without padding, so a WORD followed by a DWORD takes 6
    // bytes.
    if (!ReadNumber(value, integer) || !Build(PrimitiveBytes(primitive))) return false;
    if (primitive == XTOKEN_FLOAT) {
        const float single = static_cast<float>(value);
        Append(node.data, &single, sizeof(single));
    } else if (primitive == XTOKEN_DOUBLE) {
        Append(node.data, &value, sizeof(value));
    } else {
        Append(node.data, &integer, PrimitiveBytes(primitive));  // little-endian: the low bytes
    }
    return true;
}

// Commas and semicolons before a value are interchangeable and may repeat, so "1;,2" gives 1 and
// then 2. The returned token is overwritten by the next call.
const XFileToken& XFileParser::NextValueToken() {
    for (;;) {
        const XFileToken& token = m_lexer.Next();
        if (token.kind != XTOKEN_COMMA && token.kind != XTOKEN_SEMICOLON) return token;
    }
}

// One number of the data: from the list being read, or from the next token.
bool XFileParser::ReadNumber(double& value, DWORD& integer) {
    // An unfinished list is used up before another token is taken.
    if (m_list.left == 0) {
        const XFileToken& token = NextValueToken();
        if (token.kind == XTOKEN_NUMBER) {
            value = token.number;
            integer = ToDword(token.number);
            return true;
        }
        if (token.kind == XTOKEN_INTEGER) {
            integer = token.integer;
            value = token.integer;
            return true;
        }
        // An empty list is refused, since the code below takes a value from it and then decrements
        // left, which would wrap from 0.
        if ((token.kind != XTOKEN_INTEGER_LIST && token.kind != XTOKEN_FLOAT_LIST) || token.count == 0)
            return Fail("a number");
        m_list.next = token.list;
        m_list.left = token.count;
        m_list.floats = token.kind == XTOKEN_FLOAT_LIST;
    }
    if (!m_list.floats) {
        // memcpy because the list is a plain byte pointer with no promise of alignment.
        std::memcpy(&integer, m_list.next, 4);
        value = integer;
        m_list.next += 4;
    } else if (m_lexer.FloatBytes() == 4) {
        float single = 0;
        std::memcpy(&single, m_list.next, 4);
        value = single;
        integer = ToDword(value);
        m_list.next += 4;
    } else {
        std::memcpy(&value, m_list.next, 8);
        integer = ToDword(value);
        m_list.next += 8;
    }
    --m_list.left;
    return true;
}

bool XFileParser::ReadString(std::string& text) {
    // Taking a token now would skip the unread numbers and break the order of the values.
    if (m_list.left != 0) return Fail("a string, not a number of the list");
    const XFileToken& token = NextValueToken();
    if (token.kind != XTOKEN_STRING) return Fail("a string");
    text = token.text;
    return true;
}
