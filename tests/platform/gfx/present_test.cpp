#include "device_test.h"

#include <epoxy/gl.h>

namespace {

/// A context whose window is a framebuffer that the test can read.
class ReadableWindow : public platform::GraphicsContext {
public:
    ReadableWindow(platform::GraphicsContext& context, SIZE size) : context_(context), size_(size)
    {
        GLuint pixels = 0;
        glGenRenderbuffers(1, &pixels);
        glBindRenderbuffer(GL_RENDERBUFFER, pixels);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.cx, size.cy);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pixels);
    }

    bool MakeCurrent() override { return context_.MakeCurrent(); }
    SIZE WindowSize() const override { return size_; }
    unsigned WindowFramebuffer() const override { return framebuffer_; }
    D3DDISPLAYMODE DisplayMode() const override { return {}; }

    /// A window's first row is its lowest.
    void SwapBuffers() override
    {
        shown = platform::Image(size_.cx, size_.cy);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        for (int y = 0; y < size_.cy; ++y)
            glReadPixels(0, size_.cy - 1 - y, size_.cx, 1, GL_BGRA, GL_UNSIGNED_BYTE,
                         &shown.at(0, y));
    }

    platform::Image shown;

private:
    platform::GraphicsContext& context_;
    SIZE size_;
    GLuint framebuffer_ = 0;
};

using Present = DeviceTest;

TEST_F(Present, ShowsTheBackBufferUprightAndLetterboxed)
{
    device.reset();
    ReadableWindow window(*context, {48, 32});
    D3DPRESENT_PARAMETERS parameters{kSize, kSize};
    ASSERT_EQ(platform::GraphicsDevice::Create(window, parameters, device), S_OK);
    clear(kBlue);
    device->SetScissorRect({0, 0, 4, 4});
    set({{D3DRS_SCISSORTESTENABLE, true}});
    draw(quad(kWhole, kRed));

    EXPECT_EQ(device->Present(), S_OK);
    EXPECT_EQ(window.shown.at(7, 0), kBlack);
    EXPECT_EQ(window.shown.at(8, 0), kRed);
    EXPECT_EQ(window.shown.at(8, 31), kBlue);
    EXPECT_EQ(window.shown.at(39, 0), kBlue);
    EXPECT_EQ(window.shown.at(40, 31), kBlack);

    draw(quad(kWhole, kGreen));
    EXPECT_TRUE(covers({0, 0, 4, 4}, kGreen)) << "drawing goes on where it was";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    device.reset();
}

TEST(LetterboxRect, KeepsTheProportions)
{
    EXPECT_EQ(platform::LetterboxRect({1280, 720}, {1920, 1080}), (RECT{0, 0, 1920, 1080}));
    EXPECT_EQ(platform::LetterboxRect({1280, 720}, {1280, 1024}), (RECT{0, 152, 1280, 872}));
    EXPECT_EQ(platform::LetterboxRect({800, 600}, {1920, 1080}), (RECT{240, 0, 1680, 1080}));
}

} // namespace
