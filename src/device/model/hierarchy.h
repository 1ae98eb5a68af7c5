#pragma once

#include "device/model/frame.h"
#include "platform/mesh/x_scene.h"

// From the contents of an X file to the frames, materials and events of a model.

class D3DObject;

/// The one template of ours that a file need not declare.
inline constexpr std::string_view mesh_material_name_template =
    "xof 0303txt 0032\ntemplate MeshMaterialName {\n <DC475F64-B932-4f21-95D2-9254B8D0157D>\n"
    " DWORD nMaterials;\n array STRING names[nMaterials];\n}";

/// Builds the frames of one model.
class AllocateHierarchy {
public:
    explicit AllocateHierarchy(const D3DObject& owner);

    /// Notes what the file calls the materials of each mesh.
    void LoadMaterialNames(const platform::XFile& file);

    /// With all that is below it.
    std::unique_ptr<D3DObjectFrame> CreateFrame(platform::XFrame source) const;

private:
    struct MaterialNames {
        std::string mesh;
        std::vector<std::string> materials;
    };

    void note_names(const platform::XObject& object);
    std::unique_ptr<D3DMeshContainer> CreateMeshContainer(platform::XMesh source) const;

    const D3DObject& owner_;

    /// The first entry has no mesh: it holds the materials that come before any.
    std::vector<MaterialNames> names_{1};
};

/// The game's own templates. An object of another type, or one that is too short, is ignored.
namespace D3DObjLoadUserData {

/// Takes a model's base matrix, or the events of one of its animations.
void LoadTopLevelData(D3DObject& owner, const platform::XObject& object);

/// Takes the names of a mesh's materials. E_FAIL, logged, when not even their count is there.
HRESULT LoadMeshChildData(D3DMeshContainer& container, const platform::XObject& child);

} // namespace D3DObjLoadUserData
