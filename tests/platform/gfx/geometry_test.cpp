#include "device_test.h"

#include "platform/gfx/line.h"

#include <algorithm>

namespace {

using Geometry = DeviceTest;

TEST_F(Geometry, ATextureDrawnOneToOneIsExactWithEitherFilter)
{
    const platform::Image picture = test_pattern(7, 5);
    device->SetTexture(0, texture(picture));
    for (const auto filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
        clear();
        device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
        draw(quad({3, 2, 10, 7}));

        platform::Image expected(kSize, kSize, kBlack);
        for (int y = 0; y < picture.height; ++y)
            std::copy_n(&picture.pixels[y * picture.width], picture.width, &expected.at(3, y + 2));
        EXPECT_EQ(frame().pixels, expected.pixels) << "filter " << filter;
    }
}

TEST_F(Geometry, EdgesThroughPixelCentresBelongToTheTopAndLeft)
{
    draw<ScreenVertex>({{2, 3}, {6, 3}, {2, 9}, {6, 9}});
    EXPECT_TRUE(covers({2, 3, 6, 9}, kWhite));
}

TEST_F(Geometry, CullingGoesByTheWindingOnTheScreen)
{
    auto mirrored = quad(kWhole);
    std::swap(mirrored[1], mirrored[2]);
    const struct {
        D3DCULL mode;
        bool clockwise_shows, mirrored_shows;
    } cases[] = {{D3DCULL_CCW, true, false}, {D3DCULL_CW, false, true}, {D3DCULL_NONE, true, true}};

    for (const auto& [mode, clockwise_shows, mirrored_shows] : cases) {
        set({{D3DRS_CULLMODE, mode}, {D3DRS_LIGHTING, false}});
        const auto shows = [&](const auto& strip) {
            clear();
            draw(strip);
            return centre() == kWhite;
        };
        EXPECT_EQ(shows(quad(kWhole)), clockwise_shows) << mode;
        EXPECT_EQ(shows(wall(1, 0.5f)), clockwise_shows) << mode;
        EXPECT_EQ(shows(mirrored), mirrored_shows) << mode;
    }
}

TEST_F(Geometry, TheViewportPlacesWorldGeometryAndOnlyClipsScreenGeometry)
{
    set({{D3DRS_LIGHTING, false}});
    device->SetViewport({4, 2, 8, 4, 0, 1});
    device->SetTransform(D3DTS_WORLD, D3DXMatrixTranslation(0.5f, 0.5f, 0));
    draw(wall(0.5f, 0.5f));
    EXPECT_TRUE(covers({8, 2, 12, 4}, kWhite)) << "the top right quarter";

    clear(kBlue);
    EXPECT_TRUE(covers({4, 2, 12, 6}, kBlue));
    draw(quad({0, 0, 6, 5}, kRed));
    EXPECT_TRUE(covers({4, 2, 6, 5}, kRed));
}

TEST_F(Geometry, TheScissorRectangleLimitsDrawsAndClearsButNotCopies)
{
    device->SetScissorRect({1, 2, 5, 4});
    set({{D3DRS_SCISSORTESTENABLE, true}});
    clear(kBlue);
    EXPECT_TRUE(covers({1, 2, 5, 4}, kBlue));

    device->StretchRect(*solid(kGreen), nullptr, *device->GetBackBuffer(), nullptr, D3DTEXF_POINT);
    EXPECT_TRUE(covers(kWhole, kGreen));
    draw(quad(kWhole, kRed));
    EXPECT_TRUE(covers({1, 2, 5, 4}, kRed));
}

TEST_F(Geometry, TheClipPlaneIsInWorldSpace)
{
    set({{D3DRS_LIGHTING, false}, {D3DRS_CLIPPLANEENABLE, 1}});
    device->SetTransform(D3DTS_VIEW, D3DXMatrixTranslation(0, 0.5f, 0));
    device->SetClipPlane({0, 1, 0, 0});
    draw(wall(2, 0.5f));
    EXPECT_TRUE(covers({0, 0, kSize, 4}, kWhite));

    draw(quad(kWhole, kRed));
    EXPECT_TRUE(covers(kWhole, kRed)) << "screen geometry is not clipped";
}

TEST_F(Geometry, FlatShadingTakesTheFirstVertex)
{
    set({{D3DRS_SHADEMODE, D3DSHADE_FLAT}});
    draw<ScreenVertex>({{-1, -1, 0, 1, kRed}, {40, -1, 0, 1, kGreen}, {-1, 40, 0, 1, kBlue}});
    EXPECT_TRUE(covers(kWhole, kRed));
}

TEST_F(Geometry, EveryKindOfDrawReachesTheSameVertices)
{
    const RECT area{2, 4, 9, 7};
    std::vector<ScreenVertex> vertices(3, {0, 0});
    std::ranges::copy(quad(area), std::back_inserter(vertices));
    const std::uint16_t list[] = {9, 1, 2, 3, 3, 2, 4};
    const std::uint32_t fan[] = {3, 4, 6, 5};
    constexpr auto stride = sizeof(ScreenVertex);

    auto vertex_buffer = std::make_shared<platform::VertexBuffer>(vertices.size() * stride);
    std::ranges::copy(vertices, vertex_buffer->Lock<ScreenVertex>().begin());
    auto index_buffer = std::make_shared<platform::IndexBuffer>(sizeof list);
    std::ranges::copy(list, index_buffer->Lock<std::uint16_t>().begin());
    device->SetStreamSource(vertex_buffer, stride, stride);
    device->SetIndices(index_buffer);
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE); // Shorter than the stride.

    const std::function<HRESULT()> draws[] = {
        [&] { return device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 2, 2); },
        [&] {
            return device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLEFAN, 3, 4, 2, fan, D3DFMT_INDEX32,
                                                  vertices.data(), stride);
        },
        [&] { return device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 1, 4, 1, 2); },
    };
    for (const auto& draw_it : draws) {
        clear();
        EXPECT_EQ(draw_it(), S_OK);
        EXPECT_TRUE(covers(area, kWhite)) << &draw_it - draws;
    }

    for (ScreenVertex& vertex : vertex_buffer->Lock<ScreenVertex>())
        vertex.diffuse = kRed;
    draws[0]();
    EXPECT_TRUE(covers(area, kRed)) << "a changed buffer is uploaded again";
}

TEST_F(Geometry, ManyDrawsFromMemoryEachKeepTheirOwnVertices)
{
    for (int i = 0; i < 6000; ++i)
        draw(quad(RECT{0, 0, 1, 1}.moved(i % kSize, i / kSize % kSize), i < 5744 ? kRed : kGreen));
    EXPECT_TRUE(covers(kWhole, kGreen));
}

TEST_F(Geometry, DrawsThatWouldReadPastTheirBuffersAreRefused)
{
    constexpr auto stride = sizeof(ScreenVertex);
    const auto strip = quad(kWhole);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip.data(), stride),
              D3DERR_INVALIDCALL);

    device->SetFVF(ScreenVertex::fvf);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);
    device->SetStreamSource(std::make_shared<platform::VertexBuffer>(4 * stride), 0, stride);
    device->SetIndices(std::make_shared<platform::IndexBuffer>(6));
    for (const HRESULT result : {
             device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2),
             device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, -2),
             device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 1, 1),
             device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 0, 1),
             device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip.data(), stride - 4),
         })
        EXPECT_EQ(result, D3DERR_INVALIDCALL);
    EXPECT_EQ(device->statistics().drawCalls, 0u);
}

TEST_F(Geometry, WithRasterOffDrawingIsCountedButFillsNothing)
{
    draw(quad({0, 0, 1, 1}, kBlack));
    device->SetRasterEnabled(false);
    clear(kBlue);
    device->SetTexture(0, solid(kRed));
    draw(quad(kWhole));
    EXPECT_TRUE(covers(kWhole, kBlack));
    EXPECT_EQ(device->statistics().primitives, 4u);

    device->SetRasterEnabled(true);
    draw(quad(kWhole));
    EXPECT_TRUE(covers(kWhole, kRed)) << "what was set meanwhile is not forgotten";
}

TEST_F(Geometry, WideLinesFadeAtTheirEdgesAndLeaveTheStatesAlone)
{
    device->SetTexture(0, solid(kBlue));
    const platform::DeviceState before = device->state();
    const D3DXVECTOR2 points[] = {{14, 8}, {2, 8}};
    platform::Line line;

    line.SetWidth(3);
    line.Draw(*device, points, kRed);
    EXPECT_TRUE(covers({2, 7, 14, 10}, kRed));

    clear();
    line.SetWidth(2);
    line.SetAntialias(true);
    line.Draw(*device, points, kRed);
    const D3DCOLOR column[] = {kBlack, 0xFF800000, kRed, 0xFF800000, kBlack};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(colour_near(frame().at(8, 6 + i), column[i])) << i;
    EXPECT_TRUE(device->state() == before);
}

TEST_F(Geometry, ALineInTheWorldIsCutAtTheNearPlaneAndDepthTested)
{
    draw(quad({0, 0, 10, kSize}, kBlue, 0));
    const D3DXVECTOR3 points[] = {{0.5f, 0, -5}, {0.5f, 0, 50}};
    const D3DXMATRIX projection = D3DXMatrixPerspectiveFovLH(D3DX_PI / 2, 1, 1, 100);
    platform::Line().DrawTransform(*device, points, projection, kRed);

    const platform::Image image = frame();
    EXPECT_EQ(image.at(9, 8), kBlue);
    EXPECT_EQ(image.at(11, 8), kRed);
    EXPECT_EQ(image.at(13, 8), kBlack);
}

} // namespace
