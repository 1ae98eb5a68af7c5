#include "device/graphics/application.h"

#include "device/graphics/plane.h"
#include "device/graphics/report.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/surface.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

/// A context that can be lost.
class FragileContext : public platform::GraphicsContext {
public:
    bool MakeCurrent() override { return !lost && real_->MakeCurrent(); }
    SIZE WindowSize() const override { return {}; }
    void SwapBuffers() override {}
    D3DDISPLAYMODE DisplayMode() const override { return {1600, 900}; }

    bool lost = false;

private:
    std::string error_;
    std::unique_ptr<GraphicsContext> real_ = platform::CreateHeadlessContext(error_);
};

class Application : public testing::Test {
protected:
    void SetUp() override
    {
        const D3DPRESENT_PARAMETERS parameters{32, 16};
        ASSERT_TRUE(D3DApplication::Create(context));
        ASSERT_EQ(D3DApp::SetDevice(&parameters), S_OK);
        D3DApp::AddDeviceHandler(&note, &calls);
    }

    void TearDown() override
    {
        D3DApp::RemoveDeviceHandler(&note, &calls);
        D3DApplication::Destroy();
    }

    static void note(int phase, int success, void* context)
    {
        static_cast<std::vector<std::string>*>(context)->push_back(
            std::to_string(phase) + "," + std::to_string(success) + " at " +
            std::to_string(D3DApp::Device().GetBackBuffer()->width()));
    }

    support::log_capture_t log;
    FragileContext context;
    std::vector<std::string> calls;
};

TEST_F(Application, ReportsTheRealRendererAndMode)
{
    D3D_DispInfo();
    const std::string renderer = D3DApplication::Get()->adapterIdentifier.Description;
    EXPECT_FALSE(renderer.empty());
    EXPECT_THAT(log.lines(), testing::IsSupersetOf<std::string>({
                                 "Display Driver Name: " + renderer,
                                 "Backend: OpenGL",
                                 "Desktop: 1600x900x32",
                                 "Changed windowed mode: 32x16x32:0Hz",
                                 "Back Buffer:  32x16(X8R8G8B8)",
                                 "Depth Buffer: 32x16(D24S8)",
                             }));
    EXPECT_TRUE(log.contains("AvailableTextureMem     : "));
}

TEST_F(Application, AResetChangesTheModeAndKeepsTexturesAndStates)
{
    std::shared_ptr<D3DTexture> texture;
    D3DTexture::CreateNew(texture, 4, 4);
    D3D_SetRenderTarget(texture.get());
    EXPECT_EQ(D3DApplication::Get()->viewport.Width, 4);
    D3D_ColorFill(nullptr, 0xFF336699);
    D3DApp::Device().SetRenderState(D3DRS_ALPHAREF, 7);

    const D3DPRESENT_PARAMETERS larger{
        .BackBufferWidth = 48, .BackBufferHeight = 24, .Windowed = false};
    EXPECT_EQ(D3DApplication::Reset(&larger), S_OK);
    EXPECT_THAT(calls, ElementsAre("0,0 at 32", "1,1 at 48"));
    EXPECT_TRUE(log.contains("Changed fullscreen mode: 48x24x32"));
    EXPECT_EQ(D3DApplication::Get()->viewport, (D3DVIEWPORT9{0, 0, 48, 24, 0, 1}));
    EXPECT_EQ(D3DApp::Device().GetRenderState(D3DRS_ALPHAREF), 7u);

    D3DTexture::DrawRect(texture.get(), {0, 0, 48, 24});
    EXPECT_EQ(count_pixels(D3DApp::Device().GetBackBuffer()->Read(), 0xFF336699), 48 * 24);
}

TEST_F(Application, AFailedResetStillTellsTheHandlersAndLeavesTheOldMode)
{
    const D3DPRESENT_PARAMETERS absurd{1 << 20, 16};
    EXPECT_EQ(D3DApplication::Reset(&absurd), D3DERR_INVALIDCALL);
    EXPECT_THAT(calls, ElementsAre("0,0 at 32", "1,0 at 32"));
    EXPECT_TRUE(log.contains("D3DApplication::Reset: D3DERR_INVALIDCALL"));
    EXPECT_EQ(D3DApplication::Get()->presentParameters.BackBufferWidth, 32u);
}

TEST_F(Application, ALostDeviceIsNotResetAndAnUnusableContextGivesNoHolder)
{
    context.lost = true;
    EXPECT_EQ(D3DApplication::Reset(), D3DERR_DEVICELOST);
    EXPECT_EQ(D3DApplication::Present(), D3DERR_DEVICELOST);
    EXPECT_TRUE(calls.empty());

    EXPECT_FALSE(D3DApplication::Create(context));
    EXPECT_EQ(D3DApplication::Get(), nullptr);
    EXPECT_EQ(D3DApp::SetDevice(nullptr), E_FAIL);
    EXPECT_EQ(D3D_SetRenderTarget(nullptr), E_FAIL);
    EXPECT_EQ(D3D_ColorFill(nullptr, 0), E_FAIL);
}

TEST_F(Application, HandlersAreRemovedOneAtATimeEvenDuringAReset)
{
    D3DApp::AddDeviceHandler(&note, &calls);
    EXPECT_TRUE(D3DApp::RemoveDeviceHandler(&note, &calls));

    std::vector<std::string> removed;
    const auto remover = [](int, int, void* other) { D3DApp::RemoveDeviceHandler(&note, other); };
    D3DApp::AddDeviceHandler(remover, &removed);
    D3DApp::AddDeviceHandler(&note, &removed);
    D3DApplication::Reset();

    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(D3DApp::RemoveDeviceHandler(remover, &removed));
    EXPECT_FALSE(D3DApp::RemoveDeviceHandler(remover, &removed));
}

TEST_F(Application, WhatIsStillHeldAtTheEndStaysSafeToUseAndDrop)
{
    std::shared_ptr<D3DSurface> surface;
    ASSERT_EQ(D3DSurface::CreateDepthStencilSurface(surface, 8, 8, D3DFMT_D16), S_OK);
    D3DPlane plane;
    plane.CreateTexture(4, 4);
    const std::shared_ptr<D3DTexture> texture = plane.texture;
    texture->SetPath(u"held.png");

    D3DApplication::Destroy();
    EXPECT_FALSE(surface->surface);
    EXPECT_FALSE(plane.texture);
    EXPECT_FALSE(D3DTexture::FindCached(u"held.png"));
    EXPECT_EQ(texture->ColorFill(nullptr, 0), E_FAIL);
    EXPECT_EQ(plane.Render(true), E_FAIL);
}

TEST_F(Application, ASurfaceOfTheWrongKindIsRefused)
{
    std::shared_ptr<D3DSurface> surface;
    EXPECT_EQ(D3DSurface::CreateRenderTarget(surface, 8, 8, D3DFMT_R16F), S_OK);
    EXPECT_TRUE(FAILED(D3DSurface::CreateDepthStencilSurface(surface, 8, 8, D3DFMT_R16F)));
    EXPECT_FALSE(surface);
    EXPECT_TRUE(log.contains("D3DSurface::CreateDepthStencilSurface: D3DERR_INVALIDCALL"));
}

TEST(D3DFormatName, KnowsNamesAndBits)
{
    int bits = -1;
    EXPECT_STREQ(D3DFormatName(D3DFORMAT{23}, &bits), "R5G6B5");
    EXPECT_EQ(bits, 16);
    EXPECT_STREQ(D3DFormatName(D3DFORMAT{0x35545844}, &bits), "DXT5");
    EXPECT_EQ(bits, 0);
    EXPECT_STREQ(D3DFormatName(D3DFORMAT{7}), "Unknown");
}

} // namespace
