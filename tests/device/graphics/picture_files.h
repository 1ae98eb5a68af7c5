#pragma once

#include "corex/app_settings.h"
#include "device/graphics/image_cache.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"

/// A device, picture files of the test's own, and the log.
class PictureFilesTest : public GraphicsTest {
protected:
    PictureFilesTest() { AppSettings = {}; }
    ~PictureFilesTest() override { AppSettings = {}; }

    void add_picture(std::u16string_view path, const platform::Image& image)
    {
        files.add(path, platform::EncodeImage(image, platform::ImageFileFormat::Png));
    }

    support::test_files_t files;
    support::log_capture_t log;
};
