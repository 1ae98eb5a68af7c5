// Sending a screenshot to the upload server: one multipart form over HTTPS, and nothing at all
// while the network is off or no server is set.

#include "core/online.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/registry.h"
#include "platform/http.h"
#include "platform/settings_store.h"
#include "support/corex/virtual_machine.h"
#include "support/system/https_server.h"

#include <gtest/gtest.h>

namespace {

class ScreenshotUpload : public testing::Test {
protected:
    ScreenshotUpload()
    {
        platform::install_settings_store(
            platform::open_settings_file(machine.folder() / "settings.ini"));
        platform::set_network_enabled(true);
        AppSettings.ConnectNetwork = 1;
        options.trusted_certificates = server.certificate();
        options.patience_seconds = 10;
    }
    ~ScreenshotUpload() override
    {
        platform::set_network_enabled(false);
        platform::install_settings_store(nullptr);
    }

    void set_server(std::string_view path)
    {
        RegWriteValue(u"server", u"Upload", utf8_to_wide(server.url(path)));
    }

    support::virtual_machine_t machine;
    support::https_server_t server;
    platform::http_options_t options;
    const screenshot_upload_t picture{"shot.png", "image/png", {0x89, 'P', 'N', 'G', 0, 7}};
};

TEST_F(ScreenshotUpload, ThePictureArrivesAsAFileOfAForm)
{
    ASSERT_TRUE(server.running());
    set_server("/upload");
    ASSERT_TRUE(UploadScreenshot(picture, options));

    const std::string posted = server.last_post();
    EXPECT_EQ(posted.rfind("/upload?product=", 0), 0u) << posted;
    EXPECT_NE(posted.find("name=\"screenshot\"; filename=\"shot.png\""), std::string::npos);
    EXPECT_NE(posted.find("Content-Type: image/png"), std::string::npos);
    EXPECT_NE(posted.find(std::string("\x89PNG\0\x07", 6)), std::string::npos);
}

TEST_F(ScreenshotUpload, NothingIsSentWithoutServerOrNetwork)
{
    ASSERT_TRUE(server.running());
    EXPECT_FALSE(UploadScreenshot(picture, options)); // no server set

    set_server("/upload");
    AppSettings.ConnectNetwork = 0;
    EXPECT_FALSE(UploadScreenshot(picture, options));
    EXPECT_EQ(server.requests(), 0);

    AppSettings.ConnectNetwork = 1;
    set_server("/missing/upload");
    EXPECT_FALSE(UploadScreenshot(picture, options)); // the server refused it
    EXPECT_EQ(server.requests(), 1);
}

} // namespace
