#include "platform/mesh/x_data.h"
#include "platform/mesh/x_scene.h"
#include "support/platform/x_files.h"

#include <gmock/gmock.h>
#include <zlib.h>

using namespace platform;
using support::x_text;
using testing::ElementsAre;

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class... Values>
void put(Bytes& bytes, const Values&... values)
{
    const auto append = [&](const auto& value) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), first, first + sizeof value);
    };
    (append(values), ...);
}

Bytes bytes_of(std::string_view text)
{
    return {text.begin(), text.end()};
}

/// Packs a text body in blocks, each of which leans on the one before.
Bytes compressed(const std::string& body, std::size_t block_size)
{
    Bytes file = bytes_of("xof 0303tzip0032");
    put(file, static_cast<std::uint32_t>(body.size() + 16));
    auto* text = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    for (std::size_t at = 0; at < body.size(); at += block_size) {
        const auto size = static_cast<std::uint16_t>(std::min(block_size, body.size() - at));
        Bytes packed(2 * block_size);
        z_stream stream{};
        deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        deflateSetDictionary(&stream, text, at);
        stream.next_in = text + at;
        stream.avail_in = size;
        stream.next_out = packed.data();
        stream.avail_out = packed.size();
        deflate(&stream, Z_FINISH);
        put(file, size, static_cast<std::uint16_t>(stream.total_out + 2), 'C', 'K');
        file.insert(file.end(), packed.begin(), packed.begin() + stream.total_out);
        deflateEnd(&stream);
    }
    return file;
}

std::string fault_of(const Bytes& bytes)
{
    try {
        const XFile file(bytes);
        read_animation_sets(file, read_frames(file));
        return "no fault";
    } catch (const XFileError& error) {
        return error.what();
    }
}

std::string repeated(std::string_view text, int times)
{
    std::string all;
    while (times-- > 0)
        all += text;
    return all;
}

TEST(XFileTest, PacksAnObjectAsItsOwnTemplateSays)
{
    const XFile file(x_text(R"(
        template Note { <01020304-0506-0708-090a-0b0c0d0e0f10>
            WORD rows; STRING path; array BYTE cells[rows][2]; array FLOAT odd[2]; [...] }
        Unknown { 1; "}"; Nested { } }  // skipped whole
        # a comment, too
        note 1st { 2; "a\\b"; 1,2,3,-1; +1.5e1, -1.#IND00; { somewhere } })"));

    ASSERT_EQ(file.objects().size(), 1u);
    const XObject& note = file.objects()[0];
    EXPECT_EQ(note.name, "1st");
    EXPECT_EQ(note.type_id, (XGuid{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}}));
    EXPECT_EQ(note.children.at(0).name, "somewhere");

    XData data(note);
    EXPECT_EQ(data.read<std::uint16_t>(), 2);
    EXPECT_EQ(data.string(), "a\\b");
    EXPECT_THAT(data.array<std::uint8_t>(4), ElementsAre(1, 2, 3, 255));
    EXPECT_THAT(data.array<float>(2), ElementsAre(15, 0));
    EXPECT_EQ(data.remaining(), 0u);
}

TEST(XFileTest, ReadsBinaryRealsOf64Bits)
{
    Bytes bytes = bytes_of("xof 0303bin 0064");
    using Code = std::uint16_t;
    put(bytes, Code{1}, 6, std::array{'V', 'e', 'c', 't', 'o', 'r'}, Code{10}, Code{7}, 3, 0.5,
        -2.0, 8.0, Code{11});
    EXPECT_EQ(XData(XFile(bytes).objects().at(0)).read<D3DXVECTOR3>(), D3DXVECTOR3(0.5f, -2, 8));
}

TEST(XFileTest, UnpacksBlocksThatReferToEarlierOnes)
{
    Bytes bytes = compressed(repeated("Frame again { }\n", 100), 250);
    EXPECT_EQ(XFile(bytes).objects().size(), 100u);

    bytes.resize(bytes.size() - 3);
    EXPECT_EQ(fault_of(bytes), "the file ends too early");
}

TEST(XFileTest, SaysWhatIsWrongWithADamagedFile)
{
    const std::string triangle = "Mesh m { 3; 0;0;0; 0;1;0; 1;0;0; 1; 3;0,1,2; ";
    const std::pair<Bytes, const char*> cases[] = {
        {{}, "ends too early"},
        {bytes_of("not a model at all"), "not an X file"},
        {bytes_of("xof 0303abc 0032"), "unknown encoding"},
        {bytes_of("xof 0303bin 0032zz"), "unknown token"},
        {x_text(""), "neither a frame nor a mesh"},
        {x_text("Frame {\n\nFrameTransformMatrix { 1,2,3; } }"), "line 4: expected a number"},
        {x_text("Frame {"), "expected }"},
        {x_text("Mesh { 4000000000; }"), "longer than the file"},
        {x_text("Mesh { 1; 0;0;0; 1; 3;0,0,1; }"), "a corner that does not exist"},
        {x_text(triangle + "MeshNormals { 1; 0;0;1; 0; } }"), "other faces"},
        {x_text(triangle + "MeshVertexColors { 1; 3; 1;1;1;1; } }"), "no vertex 3"},
        {x_text(triangle + "MeshMaterialList { 1; 1; 0; { gold } } }"), "no material named gold"},
        {x_text("template Mesh { WORD n; } Mesh { 1; }"), "mesh ends too early"},
        {x_text("Frame { } AnimTicksPerSecond { 0; }"), "no ticks"},
        {x_text("Frame { } AnimationSet { Animation { AnimationKey { 0; 1; 0;2;1,1; } } }"),
         "key ends too early"},
        {x_text(repeated("Frame {", 5000)), "objects are nested too deeply"},
        {x_text("template A { } " + repeated("template A { A a; } ", 20)),
         "templates are nested too deeply"},
        {x_text("template A { } " + repeated("template A { array A a[99]; } ", 9) + "A { }"),
         "more than the file holds"},
    };
    for (const auto& [bytes, fault] : cases)
        EXPECT_THAT(fault_of(bytes), testing::HasSubstr(fault));
}

} // namespace
