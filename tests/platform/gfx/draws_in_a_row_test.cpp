// Draws that follow one another with nothing changed between them are issued together: the picture
// must be the one that they give one by one.

#include "device_test.h"

#include <algorithm>

namespace {

class DrawsInARow : public DeviceTest {
protected:
    using Vertex = ScreenVertex;

    struct Shape {
        D3DPRIMITIVETYPE type;
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices = {}; ///< Or none.
        std::vector<std::uint32_t> wideIndices = {};
    };

    /// Overlapping, half transparent shapes of every kind of triangle draw, each vertex of its own
    /// colour, so that a triangle turned the other way, a lost one or another provoking vertex shows.
    static std::vector<Shape> shapes()
    {
        const auto v = [](float x, float y, D3DCOLOR colour) {
            return Vertex{x - 0.5f, y - 0.5f, 0, 1, colour};
        };
        return {
            {D3DPT_TRIANGLESTRIP,
             {v(0, 0, 0x80FF0000), v(9, 0, 0x8000FF00), v(0, 7, 0x800000FF), v(9, 7, 0x80FFFF00),
              v(0, 12, 0x80FF00FF), v(9, 12, 0x8000FFFF)}},
            {D3DPT_TRIANGLEFAN,
             {v(8, 8, 0x80FFFFFF), v(3, 3, 0x80FF0000), v(14, 3, 0x8000FF00), v(14, 14, 0x800000FF),
              v(3, 14, 0x80FFFF00)}},
            {D3DPT_TRIANGLELIST,
             {v(16, 0, 0x80FF8000), v(16, 16, 0x800080FF), v(6, 16, 0x8080FF00), v(1, 15, 0x80FFFFFF),
              v(5, 5, 0x80000000), v(1, 5, 0x80FF0000)}},
            {D3DPT_TRIANGLESTRIP,
             {v(10, 1, 0x8000FF00), v(15, 1, 0x80FF0000), v(10, 6, 0x80FFFFFF), v(15, 6, 0x800000FF)}},
            // Indexed, as text is drawn: two quads of a list, and a strip by 32-bit numbers whose
            // first vertex is not used.
            {D3DPT_TRIANGLELIST,
             {v(2, 9, 0x80FF0000), v(7, 9, 0x8000FF00), v(2, 14, 0x800000FF), v(7, 14, 0x80FFFF00),
              v(11, 9, 0x80FFFFFF), v(16, 9, 0x80FF00FF)},
             {0, 1, 2, 2, 1, 3, 1, 4, 3, 4, 5, 3}},
            {D3DPT_TRIANGLESTRIP,
             {v(0, 0, 0xFF000000), v(4, 2, 0x8000FFFF), v(12, 2, 0x80FF8000), v(4, 11, 0x808000FF),
              v(12, 11, 0x8000FF80)},
             {},
             {1, 2, 3, 4}},
        };
    }

    static std::uint32_t primitives(const Shape& shape)
    {
        const auto count = static_cast<std::uint32_t>(
            std::max({shape.vertices.size() * shape.indices.empty() * shape.wideIndices.empty(),
                      shape.indices.size(), shape.wideIndices.size()}));
        return shape.type == D3DPT_TRIANGLELIST ? count / 3 : count - 2;
    }
};

TEST_F(DrawsInARow, GiveThePictureThatTheyGiveOneByOne)
{
    for (const auto shading : {D3DSHADE_GOURAUD, D3DSHADE_FLAT}) {
        set({{D3DRS_SHADEMODE, shading},
             {D3DRS_ALPHABLENDENABLE, true},
             {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
             {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
        device->SetTexture(0, solid(kWhite));
        device->SetFVF(Vertex::fvf);
        // Apart, each draw is left as it is: an indexed one as the vertices that its numbers name.
        const auto draw_all = [&](bool apart) {
            clear(kBlue);
            std::uint32_t n = 0;
            for (const Shape& shape : shapes()) {
                const auto vertices = static_cast<std::uint32_t>(shape.vertices.size());
                HRESULT drawn = S_OK;
                if (apart) {
                    // A change of a state that the picture does not use keeps the draws apart.
                    device->SetRenderState(D3DRS_FOGCOLOR, ++n);
                    std::vector<Vertex> named;
                    for (const std::uint32_t index : shape.indices)
                        named.push_back(shape.vertices[index]);
                    for (const std::uint32_t index : shape.wideIndices)
                        named.push_back(shape.vertices[index]);
                    const auto& plain = named.empty() ? shape.vertices : named;
                    drawn = device->DrawPrimitiveUP(shape.type, primitives(shape), plain.data(),
                                                    sizeof(Vertex));
                } else if (!shape.indices.empty()) {
                    drawn = device->DrawIndexedPrimitiveUP(
                        shape.type, 0, vertices, primitives(shape), shape.indices.data(),
                        D3DFMT_INDEX16, shape.vertices.data(), sizeof(Vertex));
                } else if (!shape.wideIndices.empty()) {
                    drawn = device->DrawIndexedPrimitiveUP(
                        shape.type, 0, vertices, primitives(shape), shape.wideIndices.data(),
                        D3DFMT_INDEX32, shape.vertices.data(), sizeof(Vertex));
                } else {
                    drawn = device->DrawPrimitiveUP(shape.type, primitives(shape),
                                                    shape.vertices.data(), sizeof(Vertex));
                }
                EXPECT_EQ(drawn, S_OK);
            }
            return frame();
        };
        const platform::Image apart = draw_all(true);
        EXPECT_NE(apart.pixels, platform::Image(kSize, kSize, kBlue).pixels);
        EXPECT_EQ(draw_all(false).pixels, apart.pixels) << "shading " << shading;
    }
}

TEST_F(DrawsInARow, ATextureChangedBetweenThemShowsEachDrawItsOwnPixels)
{
    const auto picture = solid(kRed);
    device->SetTexture(0, picture);
    draw(quad({0, 0, 8, kSize}));
    picture->Write({1, 1, kGreen});
    draw(quad({8, 0, kSize, kSize}));
    EXPECT_TRUE(covers({0, 0, 8, kSize}, kRed));
    EXPECT_TRUE(covers({8, 0, kSize, kSize}, kGreen));
}

TEST_F(DrawsInARow, AreDrawnBeforeAClearThatFollowsThem)
{
    draw(quad(kWhole, kRed));
    device->SetScissorRect({0, 0, 8, 8});
    set({{D3DRS_SCISSORTESTENABLE, true}});
    clear(kBlue);
    EXPECT_TRUE(covers({0, 0, 8, 8}, kBlue));
}

} // namespace
