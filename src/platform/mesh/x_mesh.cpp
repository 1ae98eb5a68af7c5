#include "platform/mesh/x_data.h"
#include "platform/mesh/x_scene.h"

#include <map>

namespace platform {
namespace {

constexpr std::uint32_t no_index = 0xffffffff;

/// The faces of a mesh or of its normals, cut into fans of triangles.
struct Triangles {
    std::vector<Face> faces;
    std::vector<std::uint32_t> polygons; ///< For each, the polygon it was cut from.
};

Triangles read_triangles(XData& data, std::size_t index_limit)
{
    Triangles triangles;
    const std::uint32_t count = data.count(sizeof(std::uint32_t));
    for (std::uint32_t polygon = 0; polygon < count; ++polygon) {
        const auto corners = data.list<std::uint32_t>();
        if (!corners.empty() && std::ranges::max(corners) >= index_limit)
            throw XFileError("a face has a corner that does not exist");
        for (std::size_t i = 2; i < corners.size(); ++i) {
            triangles.faces.push_back({corners[0], corners[i - 1], corners[i]});
            triangles.polygons.push_back(polygon);
        }
    }
    return triangles;
}

D3DXMATERIAL read_material(const XObject& object)
{
    XData data(object);
    const auto opaque_color = [&] {
        const auto [r, g, b] = data.read<std::array<float, 3>>();
        return D3DXCOLOR(r, g, b, 1);
    };
    D3DXMATERIAL material;
    material.MatD3D.Diffuse = data.read<D3DXCOLOR>();
    material.MatD3D.Power = data.read<float>();
    material.MatD3D.Specular = opaque_color();
    material.MatD3D.Emissive = opaque_color();
    if (const XObject* file = object.child(xtype::texture_file))
        material.texture_file = XData(*file).string();
    return material;
}

/// The file's vertices keep their numbers; the extra ones that further normals need come after.
class MeshReader {
public:
    explicit MeshReader(const XObject& object) : object_(object)
    {
        XData data(object);
        positions_ = data.list<D3DXVECTOR3>();
        triangles_ = read_triangles(data, positions_.size());
        next_copy_.assign(positions_.size(), no_index);
    }

    XMesh read()
    {
        const std::vector<D3DXVECTOR3> normals = split_by_normals();
        XMesh result{.source = &object_, .mesh = Mesh(positions_, triangles_.faces, attributes())};
        if (!normals.empty()) {
            const auto channel = result.mesh.edit_vectors(VertexPart::normal);
            for (std::uint32_t i = 0; i < channel.size(); ++i)
                channel[i] = normals[i];
        }
        read_colors(result.mesh);
        read_tex_coords(result.mesh);
        result.materials = materials();
        result.skin = skin();
        result.copied_from = copied_from_;
        return result;
    }

private:
    /// Calls `use` with a vertex of the file and with each of its copies.
    template <class Use>
    void for_each_copy(std::uint32_t vertex, Use use) const
    {
        if (vertex >= positions_.size() - copied_from_.size())
            throw XFileError("mesh " + object_.name + " has no vertex " + std::to_string(vertex));
        for (; vertex != no_index; vertex = next_copy_[vertex])
            use(vertex);
    }

    std::uint32_t copy_vertex(std::uint32_t vertex)
    {
        const auto copy = static_cast<std::uint32_t>(positions_.size());
        positions_.push_back(positions_[vertex]);
        next_copy_.push_back(next_copy_[vertex]);
        next_copy_[vertex] = copy;
        copied_from_.push_back(vertex);
        return copy;
    }

    /// Returns the normal of every vertex, or nothing when the mesh has none.
    std::vector<D3DXVECTOR3> split_by_normals()
    {
        const XObject* child = object_.child(xtype::normals);
        if (!child)
            return {};
        XData data(*child);
        const auto normals = data.list<D3DXVECTOR3>();
        const std::vector<Face> faces = read_triangles(data, normals.size()).faces;
        if (faces.size() != triangles_.faces.size())
            throw XFileError("the normals of mesh " + object_.name + " have other faces than it");

        std::vector<D3DXVECTOR3> by_vertex(positions_.size());
        std::vector<bool> settled(positions_.size());
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> copies;
        for (std::size_t corner = 0; corner < faces.size() * 3; ++corner) {
            std::uint32_t& vertex = triangles_.faces[corner / 3][corner % 3];
            const std::uint32_t normal = faces[corner / 3][corner % 3];
            if (!settled[vertex]) {
                settled[vertex] = true;
                by_vertex[vertex] = normals[normal];
            } else if (by_vertex[vertex] != normals[normal]) {
                const auto [copy, is_new] = copies.try_emplace({vertex, normal});
                if (is_new) {
                    copy->second = copy_vertex(vertex);
                    by_vertex.push_back(normals[normal]);
                }
                vertex = copy->second;
            }
        }
        return by_vertex;
    }

    /// A list that is too short goes on with its last entry.
    std::vector<std::uint32_t> attributes() const
    {
        const XObject* list = object_.child(xtype::material_list);
        if (!list)
            return {};
        XData data(*list);
        data.read<std::uint32_t>(); // The number of materials, which the children tell better.
        const auto by_polygon = data.list<std::uint32_t>();
        if (by_polygon.empty())
            return {};

        std::vector<std::uint32_t> by_face;
        for (const std::size_t polygon : triangles_.polygons)
            by_face.push_back(by_polygon[std::min(polygon, by_polygon.size() - 1)]);
        return by_face;
    }

    std::vector<D3DXMATERIAL> materials() const
    {
        std::vector<D3DXMATERIAL> found;
        if (const XObject* list = object_.child(xtype::material_list)) {
            for (const XObject& child : list->children) {
                if (child.resolved().type == xtype::material)
                    found.push_back(read_material(child.resolved()));
            }
        }
        return found;
    }

    void read_colors(Mesh& mesh) const
    {
        struct IndexedColor {
            std::uint32_t vertex;
            D3DXCOLOR color;
        };
        const XObject* child = object_.child(xtype::vertex_colors);
        if (!child)
            return;
        const auto colors = mesh.edit_colors();
        for (const IndexedColor& entry : XData(*child).list<IndexedColor>())
            for_each_copy(entry.vertex, [&](std::uint32_t i) { colors[i] = entry.color.packed(); });
    }

    void read_tex_coords(Mesh& mesh) const
    {
        const XObject* child = object_.child(xtype::texture_coords);
        if (!child)
            return;
        const auto channel = mesh.edit_tex_coords();
        const auto coords = XData(*child).list<D3DXVECTOR2>();
        for (std::uint32_t vertex = 0; vertex < coords.size(); ++vertex)
            for_each_copy(vertex, [&](std::uint32_t i) { channel[i] = coords[vertex]; });
    }

    std::shared_ptr<const SkinInfo> skin() const
    {
        std::vector<SkinInfo::Bone> bones;
        std::vector<SkinInfo::Influence> influences;
        for (const XObject& child : object_.children) {
            if (child.type != xtype::skin_weights)
                continue;
            XData data(child);
            const auto bone = static_cast<std::uint32_t>(bones.size());
            bones.push_back({.name = data.string()});
            for (const std::uint32_t vertex : data.list<std::uint32_t>()) {
                const auto weight = data.read<float>();
                for_each_copy(vertex, [&](std::uint32_t i) {
                    influences.push_back({i, bone, weight});
                });
                if (influences.size() > most_influences)
                    throw XFileError("mesh " + object_.name + " has absurdly many skin weights");
            }
            bones.back().offset = data.read<D3DXMATRIX>();
        }
        if (bones.empty())
            return nullptr;
        return std::make_shared<SkinInfo>(std::move(bones), std::move(influences));
    }

    static constexpr std::size_t most_influences = 1 << 24;

    const XObject& object_;
    std::vector<D3DXVECTOR3> positions_;
    Triangles triangles_;
    std::vector<std::uint32_t> copied_from_;
    std::vector<std::uint32_t> next_copy_; ///< Chains the copies of each vertex.
};

} // namespace

XMesh read_mesh(const XObject& mesh)
{
    return MeshReader(mesh).read();
}

} // namespace platform
