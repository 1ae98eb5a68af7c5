#pragma once

#include "platform/basic_types.h"
#include "platform/gfx/types.h"
#include "platform/gfx/vertex_layout.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

/// A subset: the run of faces that share a material.
struct D3DXATTRIBUTERANGE {
    std::uint32_t AttribId = 0; ///< As the file gave it; there need not be such a material.
    std::uint32_t FaceStart = 0;
    std::uint32_t FaceCount = 0;
    std::uint32_t VertexStart = 0; ///< The vertices it uses lie in this span, with others.
    std::uint32_t VertexCount = 0;
};

struct D3DXMATERIAL {
    D3DMATERIAL9 MatD3D;
    std::string texture_file; ///< Empty for none.
};

namespace platform {

class GraphicsDevice;
class IndexBuffer;
class VertexBuffer;

/// The vertices of a triangle, clockwise as seen from its front.
using Face = std::array<std::uint32_t, 3>;

enum class VertexPart { position, normal, color, tex_coord0, tex_coord1, tangent, binormal };

/// One part of every vertex of a mesh; empty when the mesh lacks that part.
template <class T>
class VertexChannel {
public:
    using Byte = std::conditional_t<std::is_const_v<T>, const std::uint8_t, std::uint8_t>;

    VertexChannel() = default;
    VertexChannel(Byte* first, std::size_t stride, std::uint32_t size)
        : first_(first), stride_(stride), size_(size)
    {
    }

    std::uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t vertex) const
    {
        return *reinterpret_cast<T*>(first_ + vertex * stride_);
    }

private:
    Byte* first_ = nullptr;
    std::size_t stride_ = 0;
    std::uint32_t size_ = 0;
};

/// Triangles in subsets. It lives in ordinary memory and needs a device only to be drawn. The
/// faces are fixed; a copy has vertices of its own.
class Mesh {
public:
    Mesh();

    /// Faces are put in the order of their attributes, which are 0 where none is given. Every
    /// index must name one of the positions.
    Mesh(std::span<const D3DXVECTOR3> positions, std::span<const Face> faces,
         std::span<const std::uint32_t> attributes = {});

    Mesh(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(const Mesh& other) { return *this = Mesh(other); }
    Mesh& operator=(Mesh&&) noexcept = default;

    std::uint32_t GetNumVertices() const { return vertex_count_; }
    std::uint32_t GetNumFaces() const { return static_cast<std::uint32_t>(faces().size()); }
    std::span<const Face> faces() const;

    /// The subsets, by ascending attribute.
    std::span<const D3DXATTRIBUTERANGE> GetAttributeTable() const { return subsets_; }
    /// The faces of one subset; none when there is no such subset.
    std::span<const Face> faces(std::uint32_t attribute) const;

    const VertexLayout& layout() const { return layout_; }
    bool has(VertexPart part) const { return offset(part) != VertexLayout::kAbsent; }
    /// Where a part lies in a vertex, in bytes; -1 when the mesh lacks it.
    int offset(VertexPart part) const;
    /// Gives every vertex a part, unless it has it: opaque white for the colour, else zeros.
    /// Channels taken before are no longer valid.
    void add(VertexPart part);

    VertexChannel<const D3DXVECTOR3> positions() const { return vectors(VertexPart::position); }
    VertexChannel<const D3DXVECTOR3> normals() const { return vectors(VertexPart::normal); }
    /// Positions, normals, tangents or binormals.
    VertexChannel<const D3DXVECTOR3> vectors(VertexPart part) const;
    VertexChannel<const D3DCOLOR> colors() const;
    VertexChannel<const D3DXVECTOR2> tex_coords(int set = 0) const;

    // For writing. These add the part if need be, and make the next draw send the vertices to the
    // device again, so take them anew after every draw.
    VertexChannel<D3DXVECTOR3> edit_vectors(VertexPart part);
    VertexChannel<D3DCOLOR> edit_colors();
    VertexChannel<D3DXVECTOR2> edit_tex_coords(int set = 0);

    /// Takes the vertices of a mesh that has as many, with its layout.
    void copy_vertices(const Mesh& source);

    /// Draws with the device's present material, textures and states, and leaves the mesh bound.
    /// A subset that does not exist draws nothing and is no failure.
    HRESULT DrawSubset(GraphicsDevice& device, std::uint32_t attribute) const;
    /// Draws a subset once for each shift of its positions, in the mesh's own space, as one draw
    /// from memory: the many copies of a piece laid along a floor cost one draw, not one each.
    HRESULT DrawSubsetShifted(GraphicsDevice& device, std::uint32_t attribute,
                              std::span<const D3DXVECTOR3> shifts) const;

private:
    const D3DXATTRIBUTERANGE* find_subset(std::uint32_t attribute) const;

    template <class T>
    VertexChannel<const T> read(VertexPart part) const;
    template <class T>
    VertexChannel<T> edit(VertexPart part);

    VertexLayout layout_;
    std::uint32_t stride_ = 0;
    std::uint32_t vertex_count_ = 0;
    std::shared_ptr<VertexBuffer> vertices_;
    std::shared_ptr<IndexBuffer> indices_; ///< Shared with copies.
    std::vector<D3DXATTRIBUTERANGE> subsets_;
};

} // namespace platform
