#pragma once

// Sprite files of a test's own, and a device to load their textures on.

#include "adv/sprite/sprite.h"
#include "corex/app_settings.h"
#include "platform/gfx/image.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"

#include <string>

namespace sprite_test {

/// One texture "tex.png", and a cell of it for each of the patterns 1 to 4.
inline SpriteFile small_file(int version = 5, bool is3D = false)
{
    SpriteFile file;
    file.is3D = is3D;
    file.version = version;
    file.textures = {{"tex.png", SpriteBlend::kMain}};
    for (std::uint16_t pattern = 1; pattern <= 4; ++pattern) {
        SpriteCell cell;
        cell.pattern = pattern;
        cell.source = {0, 0, 4, 4};
        cell.offset = {-2, -4};
        file.cells.push_back(cell);
    }
    return file;
}

inline SpriteFile with_animations(SpriteFile file,
                                  std::initializer_list<SpriteFile::Animation> animations)
{
    file.animations = animations;
    return file;
}

/// Files under "sprite\", a device, and the log.
class SpriteFilesTest : public GraphicsTest {
protected:
    SpriteFilesTest() { AppSettings = {}; }
    ~SpriteFilesTest() override { AppSettings = {}; }

    void add_picture(std::u16string_view name, const platform::Image& image)
    {
        files.add(u"sprite\\" + std::u16string(name),
                  platform::EncodeImage(image, platform::ImageFileFormat::Png));
    }

    /// Adds the file as "sprite\NAME.spr", with a white 4 x 4 picture for each of its textures
    /// that has none yet.
    void add_sprite(std::u16string_view name, const SpriteFile& file)
    {
        for (const SpriteFile::Texture& texture : file.textures) {
            const std::u16string picture(texture.name.begin(), texture.name.end());
            if (!pictures_.contains(picture)) {
                add_picture(picture, platform::Image(4, 4, 0xFFFFFFFF));
                pictures_.insert(picture);
            }
        }
        files.add(u"sprite\\" + std::u16string(name) + u".spr", WriteSpriteFile(file));
    }

    void add_sprite_bytes(std::u16string_view name, const bytes_t& bytes)
    {
        files.add(u"sprite\\" + std::u16string(name) + u".spr", bytes);
    }

    /// A sprite of the file, playing nothing.
    std::unique_ptr<ISprite> load(std::u16string_view name)
    {
        std::unique_ptr<ISprite> sprite = CreateSprite(name);
        EXPECT_TRUE(sprite) << log.text();
        return sprite;
    }

    support::test_files_t files;
    support::log_capture_t log;

private:
    std::set<std::u16string> pictures_;
};

} // namespace sprite_test
