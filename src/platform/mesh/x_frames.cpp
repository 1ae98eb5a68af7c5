#include "platform/mesh/x_data.h"
#include "platform/mesh/x_scene.h"

#include <set>

namespace platform {
namespace {

class FrameReader {
public:
    XFrame root(const XFile& file)
    {
        XFrame top;
        for (const XObject& object : file.objects()) {
            if (object.type == xtype::frame)
                top.children.push_back(frame(object));
        }
        // A top-level mesh that frames refer to is shown where they put it, and only there.
        for (const XObject& object : file.objects()) {
            if (object.type == xtype::mesh && !placed_.contains(&object))
                top.meshes.push_back(mesh(object));
        }
        if (top.meshes.empty() && top.children.empty())
            throw XFileError("the file holds neither a frame nor a mesh");
        if (top.meshes.empty() && top.children.size() == 1)
            return std::move(top.children.front());
        return top;
    }

private:
    XFrame frame(const XObject& object)
    {
        XFrame made{.name = object.name};
        for (const XObject& child : object.children) {
            if (child.type == xtype::frame_matrix)
                made.transform = XData(child).read<D3DXMATRIX>();
            else if (child.type == xtype::frame)
                made.children.push_back(frame(child));
            else if (child.resolved().type == xtype::mesh)
                made.meshes.push_back(mesh(child.resolved()));
        }
        return made;
    }

    XMesh mesh(const XObject& object)
    {
        // References let a small file ask for any amount of geometry.
        constexpr std::size_t most_bytes = std::size_t{256} << 20;
        bytes_read_ += size_of(object);
        if (bytes_read_ > most_bytes)
            throw XFileError("the meshes are absurdly large");
        placed_.insert(&object);
        return read_mesh(object);
    }

    static std::size_t size_of(const XObject& object)
    {
        std::size_t size = sizeof object + object.data.size();
        for (const XObject& child : object.children)
            size += size_of(child);
        return size;
    }

    std::set<const XObject*> placed_;
    std::size_t bytes_read_ = 0;
};

/// All the meshes below a frame, gathered into one.
struct Collapsed {
    void add(const XFrame& frame, const D3DXMATRIX& parent)
    {
        const D3DXMATRIX world = frame.transform * parent;
        for (const XMesh& mesh : frame.meshes)
            add(mesh, world);
        for (const XFrame& child : frame.children)
            add(child, world);
    }

    /// Only the file's own vertices are taken: copies made for normals would split the surface.
    void add(const XMesh& part, const D3DXMATRIX& world)
    {
        const auto first_vertex = static_cast<std::uint32_t>(positions.size());
        const auto first_material = static_cast<std::uint32_t>(materials.size());
        const auto at = part.mesh.positions();
        for (std::uint32_t i = 0; i < at.size() - part.copied_from.size(); ++i)
            positions.push_back(D3DXVec3Transform(at[i], world).xyz());

        const auto own_count = static_cast<std::uint32_t>(positions.size()) - first_vertex;
        for (const D3DXATTRIBUTERANGE& subset : part.mesh.GetAttributeTable()) {
            const bool has_material = subset.AttribId < part.materials.size();
            for (Face face : part.mesh.faces(subset.AttribId)) {
                for (std::uint32_t& vertex : face)
                    vertex = first_vertex +
                             (vertex < own_count ? vertex : part.copied_from[vertex - own_count]);
                faces.push_back(face);
                attributes.push_back(has_material ? first_material + subset.AttribId : UINT32_MAX);
            }
        }
        materials.insert(materials.end(), part.materials.begin(), part.materials.end());
    }

    std::vector<D3DXVECTOR3> positions;
    std::vector<Face> faces;
    std::vector<std::uint32_t> attributes;
    std::vector<D3DXMATERIAL> materials;
};

} // namespace

XFrame read_frames(const XFile& file)
{
    return FrameReader().root(file);
}

} // namespace platform

HRESULT D3DXLoadMeshFromXInMemory(std::span<const std::uint8_t> bytes, platform::Mesh& mesh,
                                  std::vector<D3DXMATERIAL>& materials, std::string& fault)
{
    try {
        const platform::XFile file(bytes);
        platform::Collapsed all;
        all.add(read_frames(file), D3DXMatrixIdentity());
        mesh = platform::Mesh(all.positions, all.faces, all.attributes);
        materials = std::move(all.materials);
        return S_OK;
    } catch (const platform::XFileError& error) {
        fault = error.what();
        return E_FAIL;
    }
}
