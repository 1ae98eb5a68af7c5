#pragma once

#include "platform/gfx/opengl/geometry.h"

#include <cstdint>
#include <vector>

namespace platform::gl {

/// Draws of triangles from the caller's memory that follow one another with nothing changed
/// between them, gathered into one indexed list of triangles. Each OpenGL draw has a fixed cost
/// that small draws, such as the quads of sprites, pay over and over; one draw of them all pays it
/// once. Within a draw triangles are filled in order, so the picture is the same.
class DrawBatch {
public:
    /// Whether a draw may be gathered at all: triangles from memory, with indices from memory or
    /// none.
    static bool Gathers(const Geometry& geometry);

    bool empty() const { return draws_ == 0; }
    /// Whether a draw may join those gathered, with nothing changed since the last of them.
    bool Takes(const Geometry& geometry) const;

    /// Copies the draw's vertices in. The first sets the stride.
    void Add(const Geometry& geometry);

    /// The gathered draws as one, valid until the next Add or Clear: the first as it came when it is
    /// alone.
    Geometry Combined() const;
    void Clear();

private:
    /// Triangles of a list, strip or fan as a list, each starting with its provoking vertex (the
    /// first, as the raster state sets it) and turning the way that it turned. `vertex` gives the
    /// number of the draw's nth vertex among those gathered.
    template <class VertexOf>
    void AddTriangles(D3DPRIMITIVETYPE type, std::uint32_t count, const VertexOf& vertex);
    void AddIndices(const Geometry& geometry, std::uint32_t first);

    std::uint32_t draws_ = 0;
    /// The form of the first draw, whose vertices come first. Its memory is the caller's, and gone.
    struct First {
        D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
        std::uint32_t elementCount = 0;
        bool indexed = false;
    } first_;
    std::uint32_t stride_ = 0;
    std::uint32_t vertexCount_ = 0;
    std::vector<std::uint8_t> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace platform::gl
