#include "adv/sprite/sprite_file.h"

#include "sprite_test_files.h"

#include <cstring>

using namespace sprite_test;

namespace {

template <class T>
void patch(bytes_t& bytes, std::size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

SpriteFile file_with_points(int version, bool is3D)
{
    SpriteFile file =
        with_animations(small_file(version, is3D), {{"Walk", "s50p1-4"}, {"stand", "p1"}});
    file.pointLists = {{{1, -2}, {30, 40}}, {{5, 6}}, {{0, 0}, {10, 0}, {10, 10}}};
    return file;
}

struct version_t {
    int version;
    bool is3D;
    std::size_t pointLists; ///< What is kept of `file_with_points`.
};

constexpr version_t kVersions[] = {
    {2, false, 0}, {3, false, 3}, {4, false, 3}, {5, false, 3},
    {0, true, 0},  {3, true, 3},  {4, true, 3},  {5, true, 3},
};

class SpriteFile_ : public SpriteFilesTest {};

TEST_F(SpriteFile_, EveryVersionIsWrittenReadAndLoaded)
{
    for (const version_t& v : kVersions) {
        const SpriteFile written = file_with_points(v.version, v.is3D);
        std::string fault;
        const std::optional<SpriteFile> read = ParseSpriteFile(WriteSpriteFile(written), fault);
        ASSERT_TRUE(read) << v.version << " " << fault;
        EXPECT_EQ(read->version, v.version);
        EXPECT_EQ(read->is3D, v.is3D);
        EXPECT_EQ(read->textures[0].name, "tex.png");
        ASSERT_EQ(read->cells.size(), 4u);
        EXPECT_EQ(read->cells[2].pattern, 3);
        EXPECT_EQ(read->cells[2].source, (RECT{0, 0, 4, 4}));
        EXPECT_EQ(read->cells[2].offset, (POINT{-2, -4}));
        ASSERT_EQ(read->pointLists.size(), v.pointLists) << v.version;
        if (v.pointLists > 0) {
            EXPECT_EQ(read->pointLists[0], written.pointLists[0]);
            EXPECT_EQ(read->pointLists[1], written.pointLists[1]);
            // A version-3 list has room for two points.
            EXPECT_EQ(read->pointLists[2].size(), v.version == 3 ? 2u : 3u);
        }
        ASSERT_EQ(read->animations.size(), 2u);
        EXPECT_EQ(read->animations[0].name, "Walk");
        EXPECT_EQ(read->animations[0].script, "s50p1-4");

        const std::u16string name =
            u"v" + std::u16string(1, char16_t(u'0' + v.version)) + (v.is3D ? u"x" : u"a");
        add_sprite(name, written);
        const auto sprite = load(name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->data->is3D, v.is3D);
        EXPECT_EQ(sprite->data->pointLists.size(), v.pointLists);
        EXPECT_EQ(sprite->FindAnimation("WALK"), 0);
        EXPECT_TRUE(sprite->data->textures[0].picture);
    }
    EXPECT_TRUE(log.empty()) << log.text();
}

TEST_F(SpriteFile_, AVersion3ListEndsAtItsMarker)
{
    SpriteFile file = small_file(3);
    file.pointLists = {{{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}};
    bytes_t bytes = WriteSpriteFile(file);
    const std::size_t lists = 12 + 256;
    patch<std::uint32_t>(bytes, lists, 5);
    patch<std::uint32_t>(bytes, lists + 4, 0x7FFF7FFF);
    patch<std::uint32_t>(bytes, lists + 8, 0x7FFF7FFF);
    patch<std::uint32_t>(bytes, lists + 12, 7);
    std::string fault;
    const auto read = ParseSpriteFile(bytes, fault);
    ASSERT_TRUE(read) << fault;
    EXPECT_EQ(read->pointLists[0], (SpritePointList{{5, 0}}));
    EXPECT_TRUE(read->pointLists[1].empty());
}

TEST_F(SpriteFile_, TransformsApplyToTheirPatternsCellsOnly)
{
    SpriteFile file = small_file(5);
    file.cells[1].pattern = 1; // patterns 1, 1, 3, 4
    file.cells[1].rotation = {0, 0, 1.5f};
    file.cells[1].scale = {2, 3, 1};
    bytes_t bytes = WriteSpriteFile(file);
    std::string fault;
    const auto read = ParseSpriteFile(bytes, fault);
    ASSERT_TRUE(read) << fault;
    EXPECT_EQ(read->cells[1].rotation, (D3DXVECTOR3{0, 0, 1.5f}));
    EXPECT_EQ(read->cells[1].scale, (D3DXVECTOR3{2, 3, 1}));
    EXPECT_EQ(read->cells[0].scale, (D3DXVECTOR3{1, 1, 1}));

    // The second cell of pattern 1 is the record's; a third is another pattern's, a tenth none.
    std::uint32_t transforms = 0;
    std::memcpy(&transforms, bytes.data() + 28, 4);
    for (const std::uint16_t index : {2, 9}) {
        patch<std::uint16_t>(bytes, transforms + 4 + 2, index);
        const auto ignored = ParseSpriteFile(bytes, fault);
        ASSERT_TRUE(ignored) << fault;
        for (const SpriteCell& cell : ignored->cells)
            EXPECT_EQ(cell.scale, (D3DXVECTOR3{1, 1, 1})) << index;
    }
}

TEST_F(SpriteFile_, UnsoundFilesAreRefusedWithOneLine)
{
    const bytes_t v5 = WriteSpriteFile(file_with_points(5, false));
    const bytes_t v4 = WriteSpriteFile(file_with_points(4, false));
    const std::size_t v4Lists = 12 + 256;
    const std::size_t v4Cells = v4Lists + 4 + 8 + 4 + 4 + 4 + 12;
    const std::size_t v5Animations = [&] {
        std::uint32_t at = 0;
        std::memcpy(&at, v5.data() + 32, 4);
        return at;
    }();
    const struct {
        const char* what;
        const bytes_t& base;
        std::function<void(bytes_t&)> spoil;
    } cases[] = {
        {"foreign magic", v5, [](bytes_t& b) { std::memcpy(b.data(), "ABCD", 4); }},
        {"version 1", v5, [](bytes_t& b) { std::memcpy(b.data(), "SPA1", 4); }},
        {"3D version 2", v5, [](bytes_t& b) { std::memcpy(b.data(), "SPX2", 4); }},
        {"cut header", v5, [](bytes_t& b) { b.resize(20); }},
        {"negative cells", v5, [](bytes_t& b) { patch<std::int16_t>(b, 6, -1); }},
        {"many textures", v5, [](bytes_t& b) { patch<std::int16_t>(b, 4, 300); }},
        {"textures past the end", v5, [](bytes_t& b) { patch<std::uint32_t>(b, 16, 0xFFFFFF00); }},
        {"cells past the end", v5, [](bytes_t& b) { patch<std::int16_t>(b, 6, 30000); }},
        {"transforms past the end", v5, [](bytes_t& b) { patch<std::uint32_t>(b, 28, 1u << 30); }},
        {"endless texture name", v5, [](bytes_t& b) { std::memset(b.data() + 36, 'a', 252); }},
        {"texture of no entry", v5,
         [](bytes_t& b) {
             std::uint32_t cells = 0;
             std::memcpy(&cells, b.data() + 24, 4);
             patch<std::uint16_t>(b, cells, 1);
         }},
        {"endless animation name", v5,
         [&](bytes_t& b) { std::memset(b.data() + v5Animations, 'a', 32); }},
        {"script past the end", v5,
         [&](bytes_t& b) { patch<std::uint16_t>(b, v5Animations + 34, 0xFFF0); }},
        {"endless scripts", v5,
         [&](bytes_t& b) {
             // Thousands of animations that all read the first 60 KiB of the file.
             b.resize(60'000);
             patch<std::int16_t>(b, 10, 20'000);
             patch<std::uint32_t>(b, 32, 60'000);
             for (int i = 0; i < 20'000; ++i) {
                 bytes_t entry(36, 0);
                 entry[0] = 'A';
                 std::memcpy(entry.data() + 34, "\x60\xEA", 2);
                 b.insert(b.end(), entry.begin(), entry.end());
             }
         }},
        {"long point list", v4, [&](bytes_t& b) { patch<std::int32_t>(b, v4Lists, 0x7FFFFFFF); }},
        {"negative point list", v4, [&](bytes_t& b) { patch<std::int32_t>(b, v4Lists, -2); }},
        {"cut cells", v4, [&](bytes_t& b) { b.resize(v4Cells + 20); }},
    };
    for (const auto& c : cases) {
        bytes_t bytes = c.base;
        c.spoil(bytes);
        std::string fault;
        EXPECT_FALSE(ParseSpriteFile(bytes, fault)) << c.what;
        EXPECT_FALSE(fault.empty()) << c.what;

        log.clear();
        add_sprite_bytes(u"spoilt", bytes);
        EXPECT_FALSE(CreateSprite(u"spoilt")) << c.what;
        ASSERT_EQ(log.lines().size(), 1u) << c.what << ": " << log.text();
        EXPECT_TRUE(log.contains("spoilt.spr")) << log.text();
    }
}

TEST_F(SpriteFile_, AFileOrTextureThatIsMissingLoadsNothing)
{
    EXPECT_FALSE(CreateSprite(u"absent"));
    EXPECT_TRUE(log.contains("absent.spr")) << log.text();

    SpriteFile file = small_file();
    file.textures.push_back({"gone.png", SpriteBlend::kAdd});
    files.add(u"sprite\\lacking.spr", WriteSpriteFile(file));
    add_picture(u"tex.png", platform::Image(4, 4, 0xFFFFFFFF));
    EXPECT_FALSE(CreateSprite(u"lacking"));
    EXPECT_TRUE(log.contains("gone.png")) << log.text();
}

TEST_F(SpriteFile_, SpritesOfOneFileShareItsDataWhileOneLives)
{
    add_sprite(u"shared", with_animations(small_file(), {{"A", "p1"}}));
    std::unique_ptr<ISprite> first = load(u"shared");
    // The file changes, but the data in use is not read again.
    add_sprite(u"shared", with_animations(small_file(), {{"B", "p1"}}));
    std::unique_ptr<ISprite> second = load(u"Shared");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->data, second->data);
    EXPECT_EQ(second->FindAnimation("a"), 0);
    EXPECT_EQ(second->data.use_count(), 2);

    const std::weak_ptr<const SpriteData> data = first->data;
    first.reset();
    second.reset();
    EXPECT_TRUE(data.expired());
    const auto third = load(u"SHARED");
    EXPECT_EQ(third->FindAnimation("a"), -1);
    EXPECT_EQ(third->FindAnimation("b"), 0);
}

TEST_F(SpriteFile_, TheWriterRefusesWhatDoesNotFit)
{
    SpriteFile file = small_file();
    file.animations = {{std::string(32, 'n'), "p1"}};
    EXPECT_THROW(WriteSpriteFile(file), std::length_error);
    file.animations = {{"long", std::string(70000, ',')}};
    EXPECT_THROW(WriteSpriteFile(file), std::length_error);
    file.animations.clear();
    file.textures[0].name = std::string(252, 't');
    EXPECT_THROW(WriteSpriteFile(file), std::length_error);
}

} // namespace
