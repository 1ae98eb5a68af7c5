#pragma once

#include "platform/gfx/context.h"
#include "platform/gfx/device.h"
#include "support/platform/pixels.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;
constexpr D3DCOLOR kRed = 0xFFFF0000;
constexpr D3DCOLOR kGreen = 0xFF00FF00;
constexpr D3DCOLOR kBlue = 0xFF0000FF;

/// A bare device with a back buffer of 16 x 16.
class DeviceTest : public testing::Test {
protected:
    static constexpr int kSize = 16;
    static constexpr RECT kWhole{0, 0, kSize, kSize};

    using RenderStates = std::vector<std::pair<D3DRENDERSTATETYPE, std::uint32_t>>;

    struct ScreenVertex {
        static constexpr std::uint32_t fvf =
            D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

        float x, y, z = 0, rhw = 1;
        D3DCOLOR diffuse = kWhite, specular = kBlack;
        float u = 0, v = 0;
    };

    struct WorldVertex {
        static constexpr std::uint32_t fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

        D3DXVECTOR3 position, normal;
        float u = 0, v = 0;
    };

    void SetUp() override
    {
        std::string error;
        context = platform::CreateHeadlessContext(error);
        ASSERT_TRUE(context) << error;
        D3DPRESENT_PARAMETERS parameters{kSize, kSize};
        ASSERT_EQ(platform::GraphicsDevice::Create(*context, parameters, device), S_OK);
    }

    void set(const RenderStates& states)
    {
        for (const auto& [state, value] : states)
            device->SetRenderState(state, value);
    }

    void clear(D3DCOLOR colour = kBlack)
    {
        device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, colour);
    }

    /// A strip over the pixels of `area`, showing a whole texture.
    static std::vector<ScreenVertex> quad(const RECT& area, D3DCOLOR colour = kWhite, float z = 0)
    {
        std::vector<ScreenVertex> strip;
        for (const int v : {0, 1}) {
            for (const int u : {0, 1})
                strip.push_back({(u ? area.right : area.left) - 0.5f,
                                 (v ? area.bottom : area.top) - 0.5f, z, 1, colour, kBlack,
                                 float(u), float(v)});
        }
        return strip;
    }

    /// A square about the z axis that faces the origin.
    static std::vector<WorldVertex> wall(float half, float z)
    {
        const D3DXVECTOR3 normal(0, 0, -1);
        return {{{-half, half, z}, normal, 0, 0},
                {{half, half, z}, normal, 1, 0},
                {{-half, -half, z}, normal, 0, 1},
                {{half, -half, z}, normal, 1, 1}};
    }

    template <class Vertex>
    void draw(const std::vector<Vertex>& strip)
    {
        device->SetFVF(Vertex::fvf);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, strip.size() - 2, strip.data(),
                                          sizeof(Vertex)),
                  S_OK);
    }

    std::shared_ptr<platform::Texture> texture(const platform::Image& image,
                                               D3DFORMAT format = D3DFMT_A8R8G8B8, int levels = 1)
    {
        auto made = device->CreateTexture(image.width, image.height, format, levels);
        made->Write(image);
        return made;
    }

    std::shared_ptr<platform::Texture> solid(D3DCOLOR colour) { return texture({1, 1, colour}); }

    platform::Image frame() const { return device->GetRenderTarget()->Read(); }
    D3DCOLOR centre() const { return frame().at(kSize / 2, kSize / 2); }

    /// Whether the pixels of `area`, and no others, have that colour.
    testing::AssertionResult covers(const RECT& area, D3DCOLOR colour) const
    {
        const platform::Image image = frame();
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if ((image.at(x, y) == colour) != area.contains({x, y}))
                    return testing::AssertionFailure() << "not so at " << x << ", " << y;
            }
        }
        return testing::AssertionSuccess();
    }

    std::unique_ptr<platform::GraphicsContext> context;
    std::unique_ptr<platform::GraphicsDevice> device;
};
