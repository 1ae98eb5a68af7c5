#include "platform/mesh/mesh.h"

#include "platform/gfx/device.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace platform {
namespace {

struct PartInfo {
    int VertexLayout::*offset;
    std::uint32_t size;
    std::uint8_t fill;
};

const PartInfo& info(VertexPart part)
{
    static constexpr PartInfo parts[] = {
        {&VertexLayout::position, sizeof(D3DXVECTOR3), 0},
        {&VertexLayout::normal, sizeof(D3DXVECTOR3), 0},
        {&VertexLayout::diffuse, sizeof(D3DCOLOR), 0xff},
        {&VertexLayout::texCoord0, sizeof(D3DXVECTOR2), 0},
        {&VertexLayout::texCoord1, sizeof(D3DXVECTOR2), 0},
        {&VertexLayout::tangent, sizeof(D3DXVECTOR3), 0},
        {&VertexLayout::binormal, sizeof(D3DXVECTOR3), 0},
    };
    return parts[static_cast<int>(part)];
}

VertexPart tex_coord_part(int set)
{
    return set == 0 ? VertexPart::tex_coord0 : VertexPart::tex_coord1;
}

void find_vertex_span(D3DXATTRIBUTERANGE& subset, std::span<const Face> all_faces)
{
    std::uint32_t lowest = UINT32_MAX;
    std::uint32_t highest = 0;
    for (const Face& face : all_faces.subspan(subset.FaceStart, subset.FaceCount)) {
        lowest = std::min(lowest, std::ranges::min(face));
        highest = std::max(highest, std::ranges::max(face));
    }
    subset.VertexStart = lowest;
    subset.VertexCount = highest - lowest + 1;
}

} // namespace

Mesh::Mesh() : Mesh({}, {}) {}

Mesh::Mesh(std::span<const D3DXVECTOR3> positions, std::span<const Face> faces,
           std::span<const std::uint32_t> attributes)
    : layout_{.position = 0}, stride_(sizeof(D3DXVECTOR3)),
      vertex_count_(static_cast<std::uint32_t>(positions.size())),
      vertices_(std::make_shared<VertexBuffer>(positions.size_bytes())),
      indices_(std::make_shared<IndexBuffer>(faces.size_bytes(), D3DFMT_INDEX32))
{
    std::ranges::copy(positions, vertices_->Lock<D3DXVECTOR3>().begin());

    const auto attribute_of = [&](std::uint32_t face) {
        return face < attributes.size() ? attributes[face] : 0;
    };
    std::vector<std::uint32_t> order(faces.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, attribute_of);

    const std::span<Face> sorted = indices_->Lock<Face>();
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        sorted[i] = faces[order[i]];
        if (subsets_.empty() || subsets_.back().AttribId != attribute_of(order[i]))
            subsets_.push_back({.AttribId = attribute_of(order[i]), .FaceStart = i});
        ++subsets_.back().FaceCount;
    }
    for (D3DXATTRIBUTERANGE& subset : subsets_)
        find_vertex_span(subset, sorted);
}

Mesh::Mesh(const Mesh& other)
    : vertex_count_(other.vertex_count_), indices_(other.indices_), subsets_(other.subsets_)
{
    copy_vertices(other);
}

void Mesh::copy_vertices(const Mesh& source)
{
    const std::span<const std::uint8_t> from = source.vertices_->Contents();
    if (stride_ != source.stride_ || vertices_->byteSize() != from.size())
        vertices_ = std::make_shared<VertexBuffer>(from.size());
    layout_ = source.layout_;
    stride_ = source.stride_;
    // One block copy: a skinned mesh takes its whole bind pose again each frame that it moves.
    if (!from.empty())
        std::memcpy(vertices_->Lock().data(), from.data(), from.size());
}

std::span<const Face> Mesh::faces() const
{
    return indices_->Contents<Face>();
}

std::span<const Face> Mesh::faces(std::uint32_t attribute) const
{
    const D3DXATTRIBUTERANGE* subset = find_subset(attribute);
    return subset ? faces().subspan(subset->FaceStart, subset->FaceCount) : std::span<const Face>();
}

const D3DXATTRIBUTERANGE* Mesh::find_subset(std::uint32_t attribute) const
{
    const auto found =
        std::ranges::lower_bound(subsets_, attribute, {}, &D3DXATTRIBUTERANGE::AttribId);
    return found != subsets_.end() && found->AttribId == attribute ? &*found : nullptr;
}

int Mesh::offset(VertexPart part) const
{
    return layout_.*info(part).offset;
}

void Mesh::add(VertexPart part)
{
    if (has(part))
        return;

    const PartInfo& added = info(part);
    auto wider = std::make_shared<VertexBuffer>(std::size_t{stride_ + added.size} * vertex_count_);
    const std::uint8_t* from = vertices_->Contents().data();
    std::uint8_t* to = wider->Lock().data();
    for (std::uint32_t vertex = 0; vertex < vertex_count_; ++vertex, from += stride_)
        to = std::fill_n(std::copy_n(from, stride_, to), added.size, added.fill);

    layout_.*added.offset = static_cast<int>(stride_);
    stride_ += added.size;
    vertices_ = std::move(wider);
}

template <class T>
VertexChannel<const T> Mesh::read(VertexPart part) const
{
    if (!has(part) || vertex_count_ == 0)
        return {};
    return {vertices_->Contents().data() + offset(part), stride_, vertex_count_};
}

template <class T>
VertexChannel<T> Mesh::edit(VertexPart part)
{
    add(part);
    if (vertex_count_ == 0)
        return {};
    return {vertices_->Lock().data() + offset(part), stride_, vertex_count_};
}

VertexChannel<const D3DXVECTOR3> Mesh::vectors(VertexPart part) const
{
    return read<D3DXVECTOR3>(part);
}

VertexChannel<const D3DCOLOR> Mesh::colors() const
{
    return read<D3DCOLOR>(VertexPart::color);
}

VertexChannel<const D3DXVECTOR2> Mesh::tex_coords(int set) const
{
    return read<D3DXVECTOR2>(tex_coord_part(set));
}

VertexChannel<D3DXVECTOR3> Mesh::edit_vectors(VertexPart part)
{
    return edit<D3DXVECTOR3>(part);
}

VertexChannel<D3DCOLOR> Mesh::edit_colors()
{
    return edit<D3DCOLOR>(VertexPart::color);
}

VertexChannel<D3DXVECTOR2> Mesh::edit_tex_coords(int set)
{
    return edit<D3DXVECTOR2>(tex_coord_part(set));
}

HRESULT Mesh::DrawSubset(GraphicsDevice& device, std::uint32_t attribute) const
{
    const D3DXATTRIBUTERANGE* subset = find_subset(attribute);
    if (!subset)
        return S_OK;

    device.SetVertexLayout(layout_);
    device.SetStreamSource(vertices_, 0, stride_);
    device.SetIndices(indices_);
    return device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, subset->VertexStart,
                                       subset->VertexCount, subset->FaceStart * 3,
                                       subset->FaceCount);
}

HRESULT Mesh::DrawSubsetShifted(GraphicsDevice& device, std::uint32_t attribute,
                                std::span<const D3DXVECTOR3> shifts) const
{
    const D3DXATTRIBUTERANGE* subset = find_subset(attribute);
    if (!subset || shifts.empty() || subset->FaceCount == 0)
        return S_OK;

    // Kept from draw to draw, so that a frame of floors allocates nothing.
    thread_local std::vector<std::uint8_t> vertices;
    thread_local std::vector<std::uint32_t> indices;
    const std::size_t run = std::size_t{subset->VertexCount} * stride_;
    const std::span<const std::uint8_t> source =
        vertices_->Contents().subspan(std::size_t{subset->VertexStart} * stride_, run);
    const int position = offset(VertexPart::position);
    const std::span<const Face> shape = faces(attribute);
    vertices.resize(run * shifts.size());
    indices.resize(shape.size() * 3 * shifts.size());
    std::uint32_t* next_index = indices.data();
    for (std::size_t copy = 0; copy < shifts.size(); ++copy) {
        std::uint8_t* const first = vertices.data() + copy * run;
        std::memcpy(first, source.data(), run);
        const D3DXVECTOR3 shift = shifts[copy];
        const VertexChannel<D3DXVECTOR3> moved(first + position, stride_, subset->VertexCount);
        for (std::uint32_t vertex = 0; vertex < subset->VertexCount; ++vertex) {
            D3DXVECTOR3& at = moved[vertex];
            at.x += shift.x;
            at.y += shift.y;
            at.z += shift.z;
        }
        // Unsigned, so that the subset's start comes off however the sum wraps.
        const std::uint32_t renumber =
            static_cast<std::uint32_t>(copy * subset->VertexCount) - subset->VertexStart;
        for (const Face& face : shape) {
            next_index[0] = face[0] + renumber;
            next_index[1] = face[1] + renumber;
            next_index[2] = face[2] + renumber;
            next_index += 3;
        }
    }

    device.SetVertexLayout(layout_);
    return device.DrawIndexedPrimitiveUP(
        D3DPT_TRIANGLELIST, 0, static_cast<std::uint32_t>(subset->VertexCount * shifts.size()),
        static_cast<std::uint32_t>(indices.size() / 3), indices.data(), D3DFMT_INDEX32,
        vertices.data(), stride_);
}

} // namespace platform
