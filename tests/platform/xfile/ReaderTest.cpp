// The X-file reader: the text, binary and compressed forms of one file read
// alike; templates lay data out; references resolve; bad input fails cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "TestWriter.h"
#include "xfile/XFileDocument.h"
#include "xfile/dxfile.h"
#include "xfile/rmxfguid.h"
#include "xfile/rmxftmpl.h"

namespace {

// Drives the X-file reader through its COM interfaces with small files, nearly all held in memory.
// A test typically writes a file as text, has the tests' writer turn it into binary or compressed
// bytes, opens those with Reader and walks the objects. DumpAll flattens a whole file into text so
// that forms can be compared, while WithObject finds one object by name and passes it to a check.
// Templates must be registered before the objects that use them are read. Objects are reference
// counted, and the code that gets one releases it.
const char* const FIXTURE =
    "xof 0303txt 0032\n"
    "// a template of the file's own, with a member-sized and a constant array\n"
    "template Tagged { <11111111-2222-3333-4444-555566667777> WORD w; DWORD n; array FLOAT f[n]; "
    "array UCHAR b[2]; DOUBLE d; STRING s; [...] }\n"
    "Material Red { 1.0; 0.0; 0.0; 1.0;; 8.0; 0.5; 0.5; 0.5;; 0.0; 0.0; 0.0;; "
    "TextureFilename { \"red.bmp\"; } }\n"
    "Frame Root {\n"
    "  FrameTransformMatrix { 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 1.5, 2.5, -3.5, "
    "1.0;; }\n"
    "  Frame Child { <0a0b0c0d-0001-0002-0304-05060708090a>\n"
    "    Mesh Box { 3; 0.0; 0.0; 0.0;, 1.0; 0.0; 0.0;, 0.0; 1.0; 0.0;; 1; 3; 0, 1, 2;;\n"
    "      MeshMaterialList { 1; 1; 0;; { Red } }\n"
    "    }\n"
    "  }\n"
    "  Tagged T { 7; 3; 0.25, 0.5, 0.75; 9, 200; 2.125; \"hello\"; { Child } }\n"
    "}\n";

// Owns a file object with the standard templates registered, and the enumerator that Open makes
// from it. Both are released on destruction, so a test that returns early from a failed assertion
// does not leak them.
struct Reader {
    LPDIRECTXFILE file = nullptr;
    LPDIRECTXFILEENUMOBJECT enumObject = nullptr;
    Reader() {
        EXPECT_EQ(DirectXFileCreate(&file), DXFILE_OK);
        EXPECT_EQ(file->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES),
                  DXFILE_OK);
    }
    ~Reader() {
        // Null when Open was not called or failed, or when a test has released the enumerator
        // itself and cleared the pointer.
        if (enumObject) enumObject->Release();
        file->Release();
    }
    HRESULT Open(const std::vector<uint8_t>& bytes) {
        // The descriptor points at the caller's bytes without copying them. Several tests pass a
        // temporary vector that dies when the call ends, so they count on CreateEnumObject being
        // done with the buffer once it returns.
        memory.lpMemory = const_cast<uint8_t*>(bytes.data());
        memory.dSize = static_cast<DWORD>(bytes.size());
        return file->CreateEnumObject(&memory, DXFILELOAD_FROMMEMORY, &enumObject);
    }
    // Hands every top-level object to visit, in file order; returns the result that ended the
    // enumeration.
    template <typename Visit>
    HRESULT ForEachObject(Visit visit) {
        IDirectXFileData* data = nullptr;
        HRESULT result;
        // The loop ends on the first failure code. A normal end is DXFILEERR_NOMOREOBJECTS, which
        // is also a failure code, so callers must look at the returned value to tell it from a
        // parse error.
        while (SUCCEEDED(result = enumObject->GetNextDataObject(&data))) {
            visit(data);
            // The reference is dropped right after the visit, so a visitor that wants to keep the
            // object has to add its own.
            data->Release();
        }
        return result;
    }
    DXFILELOADMEMORY memory{};
};

// Asks for the length first, then fetches the name into a buffer of that size. The length counts
// the terminating null, so "Child" reports 6 and an unnamed object reports 0.
std::string NameOf(IDirectXFileObject* object) {
    DWORD length = 0;
    EXPECT_EQ(object->GetName(nullptr, &length), DXFILE_OK);
    std::string name(length, '\0');
    if (length) {
        EXPECT_EQ(object->GetName(&name[0], &length), DXFILE_OK);
    }
    // Cuts off the terminating null, which std::string would otherwise keep as a character and
    // which would make comparisons with literals fail.
    return length ? name.substr(0, length - 1) : "";
}

// Shortens the last eight bytes to the first and the last of them. The id
// 0a0b0c0d-0001-0002-0304-05060708090a prints as 0a0b0c0d-0001-0002-030a, 23 characters, which
// fits the buffer.
std::string GuidText(const GUID& id) {
    char text[40];
    std::snprintf(text, sizeof(text), "%08x-%04x-%04x-%02x%02x", id.Data1, id.Data2, id.Data3, id.Data4[0],
                  id.Data4[7]);
    return text;
}

// A readable dump of an object and its subtree with its data bytes in hex,
// except for the two objects of FIXTURE that carry string pointers (which
// differ between reads): the texture name and the Tagged object.
void Dump(IDirectXFileData* data, std::ostringstream& out, int depth) {
    const GUID* type = nullptr;
    ASSERT_EQ(data->GetType(&type), DXFILE_OK);
    GUID id;
    data->GetId(&id);
    DWORD size = 0;
    void* bytes = nullptr;
    ASSERT_EQ(data->GetData(nullptr, &size, &bytes), DXFILE_OK);
    out << std::string(depth * 2, ' ') << GuidText(*type) << " '" << NameOf(data) << "' id " << GuidText(id)
        << " size " << size;
    const bool hasStrings = *type == TID_D3DRMTextureFilename || NameOf(data) == "T";
    // Puts a space before each group of four bytes. std::hex stays set on the stream, so std::dec
    // is restored after each byte; otherwise the sizes of later objects would print in hex.
    for (DWORD i = 0; i < size && !hasStrings; ++i)
        out << (i % 4 ? "" : " ") << std::hex << int(static_cast<uint8_t*>(bytes)[i]) << std::dec;
    out << "\n";
    IDirectXFileObject* child = nullptr;
    // GetNextObject moves on through the children with each call, so a dumped object has no
    // children left to hand out afterwards.
    while (SUCCEEDED(data->GetNextObject(&child))) {
        IDirectXFileData* childData = nullptr;
        IDirectXFileDataReference* reference = nullptr;
        // A child is either a nested data object or a reference to one, and QueryInterface is how
        // the two are told apart.
        if (SUCCEEDED(child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&childData)))) {
            Dump(childData, out, depth + 1);
            childData->Release();
        } else if (SUCCEEDED(child->QueryInterface(IID_IDirectXFileDataReference,
                                                   reinterpret_cast<void**>(&reference)))) {
            // A reference prints as its target's name and is not descended into. That keeps the
            // dump finite and lets it show where the file had a reference rather than a nested
            // object.
            IDirectXFileData* target = nullptr;
            EXPECT_EQ(reference->Resolve(&target), DXFILE_OK);
            out << std::string(depth * 2 + 2, ' ') << "-> " << (target ? NameOf(target) : "?") << "\n";
            if (target) target->Release();
            reference->Release();
        }
        child->Release();
    }
}

std::string DumpAll(const std::vector<uint8_t>& bytes) {
    Reader reader;
    EXPECT_EQ(reader.Open(bytes), DXFILE_OK);
    std::ostringstream out;
    // Requiring the normal end of file here makes a form that stops early fail in its own right,
    // not just through a shorter dump.
    EXPECT_EQ(reader.ForEachObject([&](IDirectXFileData* data) { Dump(data, out, 0); }),
              DXFILEERR_NOMOREOBJECTS);
    return out.str();
}

// Finds the first object (depth first) of a given name and hands it to check.
void WithObject(const std::vector<uint8_t>& bytes, const std::string& name,
                const std::function<void(IDirectXFileData*)>& check) {
    Reader reader;
    ASSERT_EQ(reader.Open(bytes), DXFILE_OK);
    bool found = false;
    // A std::function rather than a plain lambda, because the body has to call itself by name to
    // go down the tree.
    std::function<void(IDirectXFileData*)> visit = [&](IDirectXFileData* data) {
        if (found) return;
        // The name is tested before the children are touched, so check receives an object whose
        // first GetNextObject call still gives its first child.
        if (NameOf(data) == name) {
            found = true;
            check(data);
            return;
        }
        IDirectXFileObject* child = nullptr;
        // The order of the two conditions matters: once the object is found nothing more is
        // fetched, since the loop would end without releasing it.
        while (!found && SUCCEEDED(data->GetNextObject(&child))) {
            IDirectXFileData* childData = nullptr;
            if (SUCCEEDED(
                    child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&childData)))) {
                visit(childData);
                childData->Release();
            }
            child->Release();
        }
    };
    IDirectXFileData* data = nullptr;
    while (!found && SUCCEEDED(reader.enumObject->GetNextDataObject(&data))) {
        visit(data);
        data->Release();
    }
    // Without this a misspelt or lost object would let the test pass with its check never run.
    EXPECT_TRUE(found) << name;
}

// The size of an object's data, and its bytes through data.
DWORD DataOf(IDirectXFileData* object, void** data) {
    // A null member name asks for the whole data block instead of a single member.
    DWORD size = 0;
    EXPECT_EQ(object->GetData(nullptr, &size, data), DXFILE_OK);
    return size;
}

// Copies the value out because the data is packed. In the Tagged object the DWORD sits at offset 2
// and the DOUBLE at 20, so reading through a cast pointer would be misaligned. The offset is not
// checked, so callers compare the size first.
template <typename T>
T At(void* data, size_t offset) {
    T value;
    std::memcpy(&value, static_cast<uint8_t*>(data) + offset, sizeof(T));
    return value;
}

}  // namespace

// Takes the dump of the text form as the reference and expects the same dump from the other four.
// The numbers dumped, such as 0.5 and -3.5, are exact in a 32-bit float, so their bytes do not
// depend on the width in which a form stores them.
TEST(XFileReader, TextBinaryAndCompressedFormsReadAlike) {
    const std::vector<uint8_t> text = XFileBytes(FIXTURE);
    const std::string expected = DumpAll(text);
    // Equal dumps would prove little if they were empty or shallow. The reference dump must
    // therefore show a nested mesh, both references and the explicit id.
    EXPECT_NE(expected.find("'Box'"), std::string::npos);
    EXPECT_NE(expected.find("-> Red"), std::string::npos);
    EXPECT_NE(expected.find("-> Child"), std::string::npos);
    EXPECT_NE(expected.find("id 0a0b0c0d-0001-0002-030a"), std::string::npos);

    const std::vector<std::pair<const char*, std::vector<uint8_t>>> forms = {
        {"binary 32", XFileTextToBinary(FIXTURE, false)},
        {"binary 64", XFileTextToBinary(FIXTURE, true)},
        {"text compressed", XFileCompress(text, 97)},
        {"binary compressed", XFileCompress(XFileTextToBinary(FIXTURE, false), 64)},
    };
    for (const auto& form : forms) EXPECT_EQ(DumpAll(form.second), expected) << form.first;
}

// Walks FIXTURE by hand: the template it declares is not handed out as an object, so the first
// object is the Material and the second the Frame.
TEST(XFileReader, TopLevelObjectsComeInFileOrderWithTheirTypes) {
    Reader reader;
    ASSERT_EQ(reader.Open(XFileBytes(FIXTURE)), DXFILE_OK);
    IDirectXFileData* data = nullptr;
    const GUID* type = nullptr;
    ASSERT_EQ(reader.enumObject->GetNextDataObject(&data), DXFILE_OK);
    data->GetType(&type);
    EXPECT_TRUE(*type == TID_D3DRMMaterial);
    EXPECT_EQ(NameOf(data), "Red");
    data->Release();
    ASSERT_EQ(reader.enumObject->GetNextDataObject(&data), DXFILE_OK);
    data->GetType(&type);
    EXPECT_TRUE(*type == TID_D3DRMFrame);
    // A data object outlives the enumerator and file object that made it.
    reader.enumObject->Release();
    // Cleared so that the destructor of Reader does not release the enumerator a second time.
    reader.enumObject = nullptr;
    IDirectXFileObject* child = nullptr;
    ASSERT_EQ(data->GetNextObject(&child), DXFILE_OK);
    IDirectXFileData* matrix = nullptr;
    ASSERT_EQ(child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&matrix)), S_OK);
    matrix->GetType(&type);
    EXPECT_TRUE(*type == TID_D3DRMFrameTransformMatrix);
    DWORD size = 0;
    void* bytes = nullptr;
    ASSERT_EQ(matrix->GetData(nullptr, &size, &bytes), DXFILE_OK);
    // Sixteen floats of 4 bytes. The translation starts at element 12, so 1.5 is at offset 48 and
    // -3.5, element 14, at 56.
    EXPECT_EQ(size, 64u);
    EXPECT_FLOAT_EQ(At<float>(bytes, 48), 1.5f);
    EXPECT_FLOAT_EQ(At<float>(bytes, 56), -3.5f);
    IDirectXFileDataReference* reference = nullptr;
    // A nested object must refuse the reference interface, since walking code relies on
    // QueryInterface to tell the two kinds of child apart.
    EXPECT_EQ(child->QueryInterface(IID_IDirectXFileDataReference, reinterpret_cast<void**>(&reference)),
              E_NOINTERFACE);
    matrix->Release();
    child->Release();
    data->Release();
}

// Checks the memory layout of a template that FIXTURE declares itself, from both the text and the
// binary 64 form. The array f takes its length from the member n before it, here 3.
TEST(XFileReader, DataIsLaidOutAsTheTemplateSays) {
    for (bool binary : {false, true}) {
        const std::vector<uint8_t> bytes = binary ? XFileTextToBinary(FIXTURE, true) : XFileBytes(FIXTURE);
        WithObject(bytes, "T", [](IDirectXFileData* data) {
            DWORD size = 0;
            void* raw = nullptr;
            ASSERT_EQ(data->GetData(nullptr, &size, &raw), DXFILE_OK);
            // WORD, DWORD, 3 FLOATs, 2 UCHARs, DOUBLE, string pointer: packed.
            ASSERT_EQ(size, 2 + 4 + 12 + 2 + 8 + sizeof(char*));
            // The offsets follow from the packed sizes: w at 0, n at 2, the floats from 6 to 17,
            // the two bytes at 18 and 19, d at 20 and the string pointer at 28. The floats stay 4
            // bytes wide even when read from the binary 64 form.
            EXPECT_EQ(At<uint16_t>(raw, 0), 7);
            EXPECT_EQ(At<uint32_t>(raw, 2), 3u);
            EXPECT_FLOAT_EQ(At<float>(raw, 6), 0.25f);
            EXPECT_FLOAT_EQ(At<float>(raw, 14), 0.75f);
            EXPECT_EQ(At<uint8_t>(raw, 18), 9);
            EXPECT_EQ(At<uint8_t>(raw, 19), 200);
            EXPECT_DOUBLE_EQ(At<double>(raw, 20), 2.125);
            EXPECT_STREQ(At<const char*>(raw, 28), "hello");
        });
    }
}

// Every byte of a DWORD counts: numbers of 65,536 and more, and a list that long (its count is
// a DWORD of the binary form), read the same from text and binary.
TEST(XFileReader, LargeNumbersAndLongListsReadAlikeFromTextAndBinary) {
    const uint32_t count = 65536 + 3;
    const uint32_t large[] = {65536u, 16777216u, 0x12345678u, 0xFFFFFFFFu};
    std::string text =
        "xof 0303txt 0032\n"
        "template Many { <21111111-2222-3333-4444-555566667777> DWORD n; array DWORD v[n]; }\n"
        "Many M { " +
        std::to_string(count) + "; ";
    for (uint32_t i = 0; i < count; ++i)
        text += std::to_string(i < 4 ? large[i] : i) + (i + 1 < count ? ", " : ";");
    text += " }\n";
    for (bool binary : {false, true}) {
        WithObject(binary ? XFileTextToBinary(text, true) : XFileBytes(text), "M",
                   [&](IDirectXFileData* data) {
                       DWORD size = 0;
                       void* raw = nullptr;
                       ASSERT_EQ(data->GetData(nullptr, &size, &raw), DXFILE_OK);
                       ASSERT_EQ(size, 4 * (count + 1)) << binary;
                       EXPECT_EQ(At<uint32_t>(raw, 0), count) << binary;
                       for (size_t i = 0; i < 4; ++i)
                           EXPECT_EQ(At<uint32_t>(raw, 4 * (i + 1)), large[i]) << binary << " " << i;
                       EXPECT_EQ(At<uint32_t>(raw, 4 * count), count - 1) << binary;
                   });
    }
}

TEST(XFileReader, NamesAreReportedWithTheirLength) {
    WithObject(XFileBytes(FIXTURE), "Child", [](IDirectXFileData* data) {
        DWORD length = 0;
        ASSERT_EQ(data->GetName(nullptr, &length), DXFILE_OK);
        EXPECT_EQ(length, 6u);
        char small[3];
        // The length goes in as the room in the buffer. Three bytes cannot hold "Child" and its
        // null, so the call must fail rather than cut the name short.
        length = sizeof(small);
        EXPECT_EQ(data->GetName(small, &length), DXFILEERR_BADVALUE);
        IDirectXFileObject* mesh = nullptr;
        ASSERT_EQ(data->GetNextObject(&mesh), DXFILE_OK);
        EXPECT_EQ(NameOf(mesh), "Box");
        mesh->Release();
        // The mesh is the sole child: the id in angle brackets belongs to Child itself, and the
        // material list belongs to the mesh.
        EXPECT_EQ(data->GetNextObject(&mesh), DXFILEERR_NOMOREOBJECTS);
    });
    // An unnamed object has length 0.
    WithObject(XFileBytes(FIXTURE), "Root", [](IDirectXFileData* data) {
        IDirectXFileObject* matrix = nullptr;
        ASSERT_EQ(data->GetNextObject(&matrix), DXFILE_OK);
        // Starts at a value other than zero, so that the 0 expected below shows that the call
        // wrote it.
        DWORD length = 99;
        EXPECT_EQ(matrix->GetName(nullptr, &length), DXFILE_OK);
        EXPECT_EQ(length, 0u);
        matrix->Release();
    });
}

// Other tools name frames and materials with a leading digit; the numbers
// around them still read as numbers of every shape.
TEST(XFileReader, NamesMayBeginWithADigit) {
    const std::string text =
        "xof 0303txt 0032\n"
        "Material 01_-_Default { 1.0; -2; 1e-3; .5;; 10; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; }\n"
        "Frame 3DS_Root { Frame 01_Tri { Mesh { 3; 0.0; 0.0; 0.0;, 1.0; 0.0; 0.0;, 0.0; 1.0; 0.0;; "
        "1; 3; 0, 1, 2;; } } { 01_-_Default } }\n";
    Reader reader;
    ASSERT_EQ(reader.Open(XFileBytes(text)), DXFILE_OK);
    std::vector<std::string> names;
    const HRESULT end = reader.ForEachObject([&](IDirectXFileData* data) {
        names.push_back(NameOf(data));
        void* bytes = nullptr;
        if (NameOf(data) == "01_-_Default") {
            ASSERT_EQ(DataOf(data, &bytes), 44u);
            const float expected[] = {1.0f, -2.0f, 0.001f, 0.5f, 10.0f};
            for (size_t i = 0; i < std::size(expected); ++i)
                EXPECT_FLOAT_EQ(At<float>(bytes, 4 * i), expected[i]) << i;
            return;
        }
        IDirectXFileObject* child = nullptr;
        ASSERT_EQ(data->GetNextObject(&child), DXFILE_OK);
        names.push_back(NameOf(child));
        child->Release();
        ASSERT_EQ(data->GetNextObject(&child), DXFILE_OK);
        IDirectXFileDataReference* reference = nullptr;
        ASSERT_EQ(child->QueryInterface(IID_IDirectXFileDataReference, reinterpret_cast<void**>(&reference)),
                  S_OK);
        IDirectXFileData* target = nullptr;
        ASSERT_EQ(reference->Resolve(&target), DXFILE_OK);
        names.push_back("-> " + NameOf(target));
        target->Release();
        reference->Release();
        child->Release();
    });
    EXPECT_EQ(end, DXFILEERR_NOMOREOBJECTS);
    EXPECT_EQ(names, (std::vector<std::string>{"01_-_Default", "3DS_Root", "01_Tri", "-> 01_-_Default"}));
    WithObject(XFileBytes(text), "01_Tri", [](IDirectXFileData* frame) {
        IDirectXFileObject* child = nullptr;
        ASSERT_EQ(frame->GetNextObject(&child), DXFILE_OK);
        IDirectXFileData* mesh = nullptr;
        ASSERT_EQ(child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&mesh)), S_OK);
        void* bytes = nullptr;
        ASSERT_EQ(DataOf(mesh, &bytes), 4 + 36 + 4 + 16u);
        EXPECT_EQ(At<uint32_t>(bytes, 40), 1u);
        EXPECT_EQ(At<uint32_t>(bytes, 48), 0u);
        EXPECT_EQ(At<uint32_t>(bytes, 56), 2u);
        mesh->Release();
        child->Release();
    });
}

// Every number of the text form is the double strtod reads from it, to the bit: short decimals,
// which are read without strtod, and the long, large, tiny and signed ones around them.
TEST(XFileReader, NumbersReadToTheBitAsStrtodReadsThem) {
    std::vector<std::string> numbers = {"0",
                                        "-0",
                                        "-0.0",
                                        "+2.5",
                                        "1.",
                                        ".5",
                                        "0.1",
                                        "4.35",
                                        "1e22",
                                        "1e23",
                                        "1e-22",
                                        "1E-23",
                                        "-7e+3",
                                        "123456.789",
                                        "9007199254740992",
                                        "9007199254740993",
                                        "0.30000000000000004",
                                        "2.2250738585072014e-308",
                                        "4.9e-324",
                                        "1.7976931348623157e308",
                                        "0.000000000000000000000000001"};
    std::srand(7);
    for (int i = 0; i < 2000; ++i) {  // what exporters write: a few decimals, a sign now and then
        char text[32];
        std::snprintf(text, sizeof(text), "%.*f", 1 + i % 9, (std::rand() - RAND_MAX / 2) / 997.0);
        numbers.push_back(text);
    }
    std::string list;
    for (const std::string& number : numbers) list += (list.empty() ? "" : ", ") + number;
    const std::string text =
        "xof 0303txt 0032\n"
        "template Numbers { <21212121-2222-3333-4444-555566667777> DWORD n; "
        "array DOUBLE d[n]; }\n"
        "Numbers All { " +
        std::to_string(numbers.size()) + "; " + list + ";; }\n";
    WithObject(XFileBytes(text), "All", [&](IDirectXFileData* data) {
        void* bytes = nullptr;
        ASSERT_EQ(DataOf(data, &bytes), 4 + 8 * numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) {
            const double expected = std::strtod(numbers[i].c_str(), nullptr);
            const double read = At<double>(bytes, 4 + 8 * i);
            EXPECT_EQ(std::memcmp(&read, &expected, sizeof(read)), 0) << numbers[i] << " read as " << read;
        }
    });
}

// One Animation holds three references: A by name, A by its id, and one to a name the file does
// not define.
TEST(XFileReader, ReferencesResolveByNameOrGuidAndFailWhenUnknown) {
    const std::string text = std::string("xof 0303txt 0032\n") +
                             "Frame A { <01020304-0506-0708-090a-0b0c0d0e0f10> }\n"
                             "Animation { { A } { <01020304-0506-0708-090a-0b0c0d0e0f10> } { Missing } }\n";
    Reader reader;
    ASSERT_EQ(reader.Open(XFileBytes(text)), DXFILE_OK);
    IDirectXFileData* data = nullptr;
    ASSERT_EQ(reader.enumObject->GetNextDataObject(&data), DXFILE_OK);
    // The frame is released before the references to it are resolved, so resolving must not depend
    // on the caller still holding the target.
    data->Release();
    ASSERT_EQ(reader.enumObject->GetNextDataObject(&data), DXFILE_OK);
    const char* expected[] = {"A", "A", nullptr};
    // The unknown target does not stop the reading: the reference is still handed out as a child,
    // and the failure shows when it is resolved.
    for (const char* name : expected) {
        IDirectXFileObject* child = nullptr;
        ASSERT_EQ(data->GetNextObject(&child), DXFILE_OK);
        IDirectXFileDataReference* reference = nullptr;
        ASSERT_EQ(child->QueryInterface(IID_IDirectXFileDataReference, reinterpret_cast<void**>(&reference)),
                  S_OK);
        IDirectXFileData* target = nullptr;
        if (name) {
            ASSERT_EQ(reference->Resolve(&target), DXFILE_OK);
            EXPECT_EQ(NameOf(target), name);
            target->Release();
        } else {
            EXPECT_TRUE(FAILED(reference->Resolve(&target)));
        }
        reference->Release();
        child->Release();
    }
    data->Release();
}

TEST(XFileReader, StandardTemplateBlockRegistersAndBadBlocksAreRefused) {
    LPDIRECTXFILE file = nullptr;
    ASSERT_EQ(DirectXFileCreate(&file), DXFILE_OK);
    EXPECT_EQ(file->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES), DXFILE_OK);
    // The template is well formed, but its member has a type that no template defines.
    std::string bad =
        "xof 0303txt 0032 template Broken { <00000000-0000-0000-0000-000000000000> Unknown u; }";
    EXPECT_TRUE(FAILED(file->RegisterTemplates(&bad[0], static_cast<DWORD>(bad.size()))));
    file->Release();
}

TEST(XFileReader, MissingFileFailsToOpen) {
    LPDIRECTXFILE file = nullptr;
    ASSERT_EQ(DirectXFileCreate(&file), DXFILE_OK);
    LPDIRECTXFILEENUMOBJECT enumObject = nullptr;
    EXPECT_TRUE(FAILED(file->CreateEnumObject(const_cast<char*>(".\\data\\xfile\\no_such_model.x"),
                                              DXFILELOAD_FROMFILE, &enumObject)));
    file->Release();
}

// Every malformed input fails at open or during enumeration, never crashes,
// and the objects before the fault are still handed out.
TEST(XFileReader, MalformedInputFailsCleanly) {
    const std::string good = FIXTURE;
    std::vector<uint8_t> corruptZip = XFileCompress(XFileBytes(FIXTURE));
    // Flips bits past the 16-byte header, so the header still reads correctly and the damage has
    // to be noticed while unpacking. The table below expects that to happen at open.
    corruptZip[30] ^= 0x5a;
    std::vector<uint8_t> truncatedBinary = XFileTextToBinary(FIXTURE, false);
    // The cut falls at the end of the Root frame, so the Red material before it is still complete
    // and is the one object expected.
    truncatedBinary.resize(truncatedBinary.size() - 7);
    std::vector<uint8_t> hugeList =
        XFileTextToBinary("xof 0303txt 0032 Mesh { 1; 0.0; 0.0; 0.0;; 0;; }", false);
    const size_t countAt = 16 + 10 + 2 + 2;  // header, NAME Mesh, {, the list's kind
    ASSERT_EQ(hugeList[countAt], 1);         // the list holding nVertices
    // The count is a little-endian DWORD, so this sets its highest byte and turns 1 into
    // 0x7f000001, over two thousand million numbers.
    hugeList[countAt + 3] = 0x7f;            // now claims a vast count
    std::string deep = "xof 0303txt 0032\n";
    // The frames are not closed, so no top-level object is ever complete and none is handed out.
    for (int i = 0; i < 200; ++i) deep += "Frame {";
    // Faults in the header or the compressed data are expected at open, so opens is false for
    // them. Faults in the body come up during enumeration, after objectsBeforeFault top-level
    // objects have been handed out. "unknown template", for example, gives Frame A and then fails
    // at Nothing.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool opens;
        int objectsBeforeFault;
    } cases[] = {
        {"empty", {}, false, 0},
        {"wrong magic", XFileBytes("xef 0303txt 0032"), false, 0},
        {"wrong version", XFileBytes("xof 0102txt 0032"), false, 0},
        {"wrong format", XFileBytes("xof 0303abc 0032"), false, 0},
        {"wrong float size", XFileBytes("xof 0303txt 0016"), false, 0},
        {"corrupt compressed", corruptZip, false, 0},
        {"truncated text", XFileBytes(good.substr(0, good.size() - 40)), true, 1},
        {"truncated binary", truncatedBinary, true, 1},
        {"unknown template", XFileBytes("xof 0303txt 0032 Frame A {} Nothing B {}"), true, 1},
        {"unterminated string", XFileBytes("xof 0303txt 0032 TextureFilename { \"abc }"), true, 0},
        {"bad guid", XFileBytes("xof 0303txt 0032 Frame { <12-34> }"), true, 0},
        {"vast array count", XFileBytes("xof 0303txt 0032 Mesh { 4000000000; 1.0; }"), true, 0},
        {"vast binary list", hugeList, true, 0},
        {"too deep", XFileBytes(deep), true, 0},
        {"stray value", XFileBytes("xof 0303txt 0032 Frame A { 5; }"), true, 0},
    };
    for (const auto& c : cases) {
        Reader reader;
        const HRESULT opened = reader.Open(c.bytes);
        EXPECT_EQ(SUCCEEDED(opened), c.opens) << c.what;
        // There is nothing to enumerate after a failed open, and ForEachObject uses the enumerator
        // without a null check.
        if (FAILED(opened)) continue;
        int objects = 0;
        const HRESULT result = reader.ForEachObject([&](IDirectXFileData*) { ++objects; });
        EXPECT_EQ(objects, c.objectsBeforeFault) << c.what;
        IDirectXFileData* data = nullptr;
        EXPECT_NE(result, DXFILEERR_NOMOREOBJECTS) << c.what;
        // The error must stick: another call gives the same code again, and neither carries on
        // after the fault nor reports a normal end.
        EXPECT_EQ(reader.enumObject->GetNextDataObject(&data), result) << c.what;
    }
}

namespace {

// The strings of a TextureFilename and of a Url (two strings, the first ended by a comma).
const char* const STRINGS =
    "xof 0303txt 0032\n"
    "TextureFilename Tex { \"roomtex.dds\"; }\n"
    "Url Links { 2; \"a\", \"bc\"; }\n";

// The binary form with each string's terminator written as a DWORD, as the
// format's written description has it.
std::vector<uint8_t> DwordTerminatedStrings() {
    using namespace xfile_test;
    BinaryWriter out(false);
    // Writes the terminator in four bytes where a token takes two, so a semicolon becomes 14 00 00
    // 00 instead of 14 00. The reader has to accept the extra two bytes without taking them for a
    // token.
    auto string = [&out](const std::string& text, uint16_t terminator) {
        out.Text(T_STRING, text);
        out.Dword(terminator);
    };
    out.Text(T_NAME, "TextureFilename");
    out.Text(T_NAME, "Tex");
    out.Token(T_OBRACE);
    string("roomtex.dds", T_SEMICOLON);
    out.Token(T_CBRACE);
    out.Text(T_NAME, "Url");
    out.Text(T_NAME, "Links");
    out.Token(T_OBRACE);
    // The number of strings that follow; the array in Url takes its length from it.
    out.Number(2, false);
    string("a", T_COMMA);
    string("bc", T_SEMICOLON);
    out.Token(T_CBRACE);
    return out.Take();
}

}  // namespace

// In a binary file a string is followed by its terminator, a separator token
// of its own (a WORD like every token); the next token comes right after it.
TEST(XFileReader, BinaryStringsEndWithTheirSeparatorToken) {
    const std::vector<uint8_t> binary = XFileTextToBinary(STRINGS, false);
    // "roomtex.dds" then 14 00 (the semicolon) then 0b 00 (the closing brace).
    const std::string name = "roomtex.dds";
    const auto at = std::search(binary.begin(), binary.end(), name.begin(), name.end());
    ASSERT_NE(at, binary.end());
    // Four bytes are there to copy because the Url object comes after this one in the file.
    const std::vector<uint8_t> after(at + name.size(), at + name.size() + 4);
    EXPECT_EQ(after, (std::vector<uint8_t>{0x14, 0x00, 0x0b, 0x00}));

    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } forms[] = {
        {"text", XFileBytes(STRINGS)},
        {"binary 32", binary},
        {"binary 64", XFileTextToBinary(STRINGS, true)},
        {"tzip", XFileCompress(XFileBytes(STRINGS))},
        {"bzip", XFileCompress(binary)},
        {"DWORD terminators", DwordTerminatedStrings()},
    };
    for (const auto& form : forms) {
        WithObject(form.bytes, "Tex", [&](IDirectXFileData* data) {
            void* raw = nullptr;
            ASSERT_EQ(DataOf(data, &raw), sizeof(char*)) << form.what;
            EXPECT_STREQ(At<const char*>(raw, 0), "roomtex.dds") << form.what;
        });
        WithObject(form.bytes, "Links", [&](IDirectXFileData* data) {
            void* raw = nullptr;
            // A 4-byte count followed directly by two pointers, with no padding, so on a 64-bit
            // build the second pointer is at offset 12 and the size is 20.
            ASSERT_EQ(DataOf(data, &raw), 4 + 2 * sizeof(char*)) << form.what;
            EXPECT_EQ(At<uint32_t>(raw, 0), 2u) << form.what;
            EXPECT_STREQ(At<const char*>(raw, 4), "a") << form.what;
            EXPECT_STREQ(At<const char*>(raw, 4 + sizeof(char*)), "bc") << form.what;
        });
    }
}

// Spells standard template names in other cases, both for objects and as the type of a member. The
// type reported must still be the id of the standard template.
TEST(XFileReader, TemplateNamesMatchWhateverTheirCase) {
    const std::string text =
        std::string("xof 0303txt 0032\n") +
        "TextureFileName T { \"t.bmp\"; }\n"
        "FRAME F { frametransformmatrix { 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, "
        "0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0;; } }\n"
        // A template of the file's own whose member names a standard one in another case.
        "template Holder { <21212121-2222-3333-4444-555566667777> vector v; }\n"
        "Holder H { 1.0; 2.0; 3.0;; }\n";
    for (bool binary : {false, true}) {
        const std::vector<uint8_t> bytes = binary ? XFileTextToBinary(text, false) : XFileBytes(text);
        // A null type skips the type check, as Holder is declared by the file. F has size 0
        // because its matrix is a child object and not part of its own data; H is a vector of
        // three 4-byte floats.
        const struct {
            const char* name;
            const GUID* type;
            DWORD size;
        } expected[] = {
            {"T", &TID_D3DRMTextureFilename, sizeof(char*)}, {"F", &TID_D3DRMFrame, 0}, {"H", nullptr, 12}};
        for (const auto& e : expected) {
            WithObject(bytes, e.name, [&](IDirectXFileData* data) {
                const GUID* type = nullptr;
                ASSERT_EQ(data->GetType(&type), DXFILE_OK);
                if (e.type) {
                    EXPECT_TRUE(*type == *e.type) << e.name;
                }
                void* raw = nullptr;
                EXPECT_EQ(DataOf(data, &raw), e.size) << e.name << " binary " << binary;
            });
        }
    }
}

// Files of newer exporters use the later standard templates without
// declaring them; they read once that block is registered after the first.
TEST(XFileReader, LaterStandardTemplatesReadOnceRegistered) {
    // Seven top-level objects, each using a template outside the first standard block. Those
    // nested in EffectInstance are children and do not add to its size.
    const std::string text =
        std::string("xof 0303txt 0032\n") +
        "AnimTicksPerSecond { 4800; }\n"
        "EffectInstance { \"shade.fx\"; EffectParamFloats { \"Diffuse\"; 2; 0.5, 1.0;; }\n"
        "  EffectParamString { \"Texture\"; \"a.dds\"; } EffectParamDWord { \"Passes\"; 2; } }\n"
        "DeclData { 1; 2; 0; 3; 0;; 2; 7, 8;; }\n"
        "FVFData { 258; 1; 9;; }\n"
        "XSkinMeshHeader { 1; 2; 3; }\n"
        "VertexDuplicationIndices { 1; 1; 0;; }\n"
        "SkinWeights { \"Bone\"; 1; 0; 1.0; 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, "
        "1.0, 0.0, 0.0, 0.0, 0.0, 1.0;; }\n";
    const std::vector<uint8_t> forms[] = {XFileBytes(text), XFileTextToBinary(text, false),
                                          XFileTextToBinary(text, true)};
    for (const std::vector<uint8_t>& bytes : forms) {
        {
            Reader reader;  // the first block only: the first object is already unknown
            ASSERT_EQ(reader.Open(bytes), DXFILE_OK);
            IDirectXFileData* data = nullptr;
            EXPECT_EQ(reader.enumObject->GetNextDataObject(&data), DXFILEERR_PARSEERROR);
        }
        // A new file object, since the later block is registered per object. The next form's first
        // Reader must again not know these templates, although this one has registered them.
        Reader reader;
        ASSERT_EQ(reader.file->RegisterTemplates(const_cast<char*>(XEXTENSIONS_TEMPLATES),
                                                 XEXTENSIONS_TEMPLATE_BYTES),
                  DXFILE_OK);
        ASSERT_EQ(reader.Open(bytes), DXFILE_OK);
        // The sizes in file order, built from the members. DeclData, for example, is a count, one
        // element of four DWORDs, a second count and two DWORDs: 32 bytes. SkinWeights ends with
        // its 64-byte matrix.
        const DWORD sizes[] = {
            4, sizeof(char*), 4 + 16 + 4 + 8, 4 + 4 + 4, 6, 12, sizeof(char*) + 4 + 4 + 4 + 64};
        IDirectXFileData* data = nullptr;
        for (DWORD expected : sizes) {
            ASSERT_EQ(reader.enumObject->GetNextDataObject(&data), DXFILE_OK);
            void* raw = nullptr;
            EXPECT_EQ(DataOf(data, &raw), expected);
            data->Release();
        }
        EXPECT_EQ(reader.enumObject->GetNextDataObject(&data), DXFILEERR_NOMOREOBJECTS);
    }
}

// A file that cannot be read to its end says in the reader's trace where it
// stopped and what it expected there.
TEST(XFileReader, ParseFailuresTraceTheirOffsetAndWhatWasExpected) {
    // The header line takes 17 bytes and the first frame 12, so the second frame starts at 29. Its
    // name is followed by Mesh at 37, where a brace is due.
    const std::string missingBrace = "xof 0303txt 0032\nFrame A { }\nFrame B Mesh { }";
    // Nothing starts at 17 + 10 = 27. The compressed case reports the same offset, because it
    // counts in the unpacked bytes.
    const std::string unknown = "xof 0303txt 0032\nFrame A { Nothing N { } }";
    std::vector<uint8_t> binary = XFileTextToBinary("xof 0303txt 0032\nFrame A { }\nFrame B { }", false);
    binary.resize(binary.size() - 2);  // the last closing brace
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* line;
    } cases[] = {
        {"text", XFileBytes(missingBrace), "XFile parse error at byte 37: expected '{'\n"},
        {"unknown template", XFileBytes(unknown),
         "XFile parse error at byte 27: expected a known template name\n"},
        {"tzip", XFileCompress(XFileBytes(unknown)),
         "XFile parse error at byte 27 of the unpacked file: expected a known template name\n"},
        // header 16, NAME Frame 11, NAME A 7, { 2, } 2, NAME Frame 11, NAME B 7, { 2: the end at 58.
        {"binary", binary, "XFile parse error at byte 58: expected a data object, a reference or '}'\n"},
        {"bad token", XFileBytes("xof 0303txt 0032\nFrame A { @ }"),
         "XFile parse error at byte 27: expected a well-formed token\n"},
    };
    setenv("ZEPHYRDASH_TRACE_XFILE", "1", 1);
    for (const auto& c : cases) {
        Reader reader;
        ASSERT_EQ(reader.Open(c.bytes), DXFILE_OK) << c.what;
        // The capture starts after the assertion on Open, whose early return would otherwise leave
        // it running into the next test.
        testing::internal::CaptureStderr();
        IDirectXFileData* data = nullptr;
        while (SUCCEEDED(reader.enumObject->GetNextDataObject(&data))) data->Release();
        // The whole output is compared, so a second message or a repeated one would fail as well.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.what;
    }
    // The environment belongs to the process, so the variable is removed to keep later tests from
    // tracing.
    unsetenv("ZEPHYRDASH_TRACE_XFILE");
}

// What one file may build is bounded: past the most objects, or the most
// bytes of data and strings, the enumeration fails; what came before stays.
TEST(XFileReader, AFileBuildsAtMostTheObjectsAndBytesTheReaderAllows) {
    std::string objects = "xof 0303txt 0032\n";
    // The bound is inclusive, which writes one frame more than the limit: MAX_OBJECTS are handed
    // out and the next one fails.
    for (size_t i = 0; i <= XFileDocument::MAX_OBJECTS; ++i) objects += "Frame{}";
    // Empty strings cost far more memory than their three bytes of text.
    const size_t strings = XFileDocument::MAX_BUILT_BYTES / (sizeof(std::string) + sizeof(char*)) + 1;
    std::string text =
        "xof 0303txt 0032\ntemplate S { <31313131-2222-3333-4444-555566667777> DWORD n; "
        "array STRING s[n]; }\nFrame Before {}\nS { " +
        std::to_string(strings) + ";";
    for (size_t i = 0; i < strings; ++i) text += "\"\",";
    // Replaces the comma after the last string with the semicolon that ends the array.
    text.back() = ';';
    text += " }\n";
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t objectsBefore;
        const char* expected;
    } cases[] = {
        {"objects", XFileCompress(XFileBytes(objects)), XFileDocument::MAX_OBJECTS,
         "expected no more objects than the reader builds for one file"},
        {"bytes", XFileBytes(text), 1, "expected no more data than the reader builds for one file"},
    };
    setenv("ZEPHYRDASH_TRACE_XFILE", "1", 1);
    for (const auto& c : cases) {
        Reader reader;
        ASSERT_EQ(reader.Open(c.bytes), DXFILE_OK) << c.what;
        testing::internal::CaptureStderr();
        size_t count = 0;
        const HRESULT result = reader.ForEachObject([&](IDirectXFileData*) { ++count; });
        const std::string trace = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, DXFILEERR_PARSEERROR) << c.what;
        EXPECT_EQ(count, c.objectsBefore) << c.what;
        // Searches for the message instead of comparing the whole line, so the byte offset in
        // front of it does not have to be worked out.
        EXPECT_NE(trace.find(c.expected), std::string::npos) << c.what << ": " << trace;
    }
    unsetenv("ZEPHYRDASH_TRACE_XFILE");
}
