#include "device/model/mesh_container.h"

#include "corex/code_page.h"
#include "corex/files/game_path.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "device/model/skinning.h"

namespace {

D3DMeshMaterial load_material(const D3DXMATERIAL& source, std::u16string_view folder)
{
    D3DMeshMaterial material{.MatD3D = source.MatD3D};
    material.MatD3D.Ambient = material.MatD3D.Diffuse;

    // Widened before it is cut: the second byte of a character may look like a backslash.
    std::u16string file(path_file_name(to_wide(source.texture_file)));
    if (const std::size_t hash = file.find(u'#'); hash != std::u16string::npos) {
        const std::u16string tail = file.substr(hash + 1);
        material.name = to_narrow(replace_path_extension(tail, u""));
        file.resize(hash);
        if (!file.empty())
            file += path_extension(tail);
    }

    material.texture_file = to_narrow(file);
    if (!file.empty() &&
        FAILED(D3DTexture::LoadFile(std::u16string(folder) + file, material.texture)))
        material.texture.reset();
    material.marked = material.texture && file.starts_with(u'@');
    return material;
}

D3DCOLOR modulate(D3DCOLOR a, D3DCOLOR b)
{
    const auto channel = [&](int (*of)(D3DCOLOR)) { return of(a) * of(b) / 255; };
    return D3DCOLOR_ARGB(channel(alpha_of), channel(red_of), channel(green_of), channel(blue_of));
}

} // namespace

D3DMeshContainer::D3DMeshContainer(std::string name, platform::Mesh mesh,
                                   std::shared_ptr<const platform::SkinInfo> skin)
    : name(std::move(name)), mesh_(std::move(mesh)), skin_(std::move(skin))
{
    if (skin_)
        bind_pose_ = mesh_;
}

std::unique_ptr<D3DMeshContainer> D3DMeshContainer::Clone() const
{
    wait_for_skinning();
    std::unique_ptr<D3DMeshContainer> copy(new D3DMeshContainer(*this));
    copy->bone_matrices.clear();
    copy->skinned_pose_.clear();
    return copy;
}

void D3DMeshContainer::SetMaterials(std::u16string_view base_path,
                                    std::span<const D3DXMATERIAL> from_file)
{
    materials.clear();
    for (const D3DXMATERIAL& source : from_file)
        materials.push_back(load_material(source, path_folder(base_path)));
}

HRESULT D3DMeshContainer::SetMaterialNames(std::span<const std::string> names)
{
    if (names.empty() || names.size() != materials.size())
        return E_OUTOFMEMORY;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A material that the file leaves nameless keeps the name its texture gave it ("a#body"):
        // copying the empty name would throw that away.
        if (!names[i].empty())
            materials[i].name = names[i];
    }
    return S_OK;
}

void D3DMeshContainer::wait_for_skinning() const
{
    if (skin_)
        SyncLoaderThreads();
}

const platform::Mesh& D3DMeshContainer::mesh() const
{
    wait_for_skinning();
    return mesh_;
}

platform::Mesh& D3DMeshContainer::source_mesh()
{
    wait_for_skinning();
    skinned_pose_.clear();
    return bind_pose_ ? *bind_pose_ : mesh_;
}

const std::vector<D3DCOLOR>& D3DMeshContainer::base_colors()
{
    platform::Mesh& source = source_mesh();
    source.add(platform::VertexPart::color);
    const auto colors = source.colors();
    if (base_colors_.size() != colors.size()) {
        base_colors_.resize(colors.size());
        for (std::uint32_t i = 0; i < colors.size(); ++i)
            base_colors_[i] = colors[i];
    }
    return base_colors_;
}

void D3DMeshContainer::SetColor(D3DCOLOR color)
{
    // The same colour again leaves the mesh, and so its skinned pose, as it is.
    const platform::Mesh& unposed = bind_pose_ ? *bind_pose_ : mesh_;
    if (color == color_ && unposed.has(platform::VertexPart::color))
        return;
    source_mesh().add(platform::VertexPart::color);
    if (color == color_)
        return;

    const std::vector<D3DCOLOR>& base = base_colors();
    const auto colors = source_mesh().edit_colors();
    for (std::uint32_t i = 0; i < colors.size(); ++i)
        colors[i] = modulate(base[i], color);
    color_ = color;
}

HRESULT D3DMeshContainer::DrawSubset(std::uint32_t material) const
{
    // The faces of an attribute that names no material are left undrawn.
    if (material >= materials.size())
        return S_OK;
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;

    device->SetMaterial(materials[material].MatD3D);
    const HRESULT result = D3D_SetTexture(0, materials[material].texture.get());
    return FAILED(result) ? result : mesh().DrawSubset(*device, material);
}
