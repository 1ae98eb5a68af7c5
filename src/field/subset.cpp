#include "field/subset.h"

#include "corex/code_page.h"
#include "corex/files/game_path.h"
#include "corex/log.h"
#include "corex/numbers.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "device/model/frame.h"
#include "field/render/shared_state.h"
#include "field/text/material_text.h"
#include "platform/mesh/surface_vectors.h"

namespace flag = MaterialFlags;
using platform::VertexPart;

namespace {

SCommonMaterialExtend find_settings(const D3DMeshMaterial& material, const CXFileExtend* text)
{
    const XFileExtendEntry* entry =
        text ? text->Find(XFileExtendEntry::Kind::material, material.name) : nullptr;
    if (text && !entry && material.texture)
        entry = text->Find(XFileExtendEntry::Kind::texture,
                           to_narrow(path_file_name(material.texture->path())));
    return entry ? entry->settings : SCommonMaterialExtend{};
}

/// A subset is at most one of see-through, pocket, opening and water, in that order.
std::uint32_t settle_role(SCommonMaterialExtend& settings)
{
    if (settings.flags & flag::trans)
        return flag::trans;
    for (const std::uint32_t stencilled : {flag::poket, flag::clip})
        if (settings.flags & stencilled) {
            settings.blend = MaterialBlend::copy;
            return stencilled;
        }
    const bool rippled = settings.flags & flag::normal_map;
    return settings.flags & (rippled ? flag::water | flag::under_water : flag::water);
}

std::u16string beside_texture(const D3DMeshMaterial& material, std::u16string_view name)
{
    return std::u16string(material.texture ? path_folder(material.texture->path()) : u"")
        .append(name);
}

void load_textures(SubsetDraw& subset)
{
    D3DMeshMaterial& material = subset.material();
    if (subset.has(flag::multi))
        material.extra_texture = LoadBesideTexture(material, subset.settings.multi_texture);
    if (subset.has(flag::cube_map))
        D3DTexture::LoadCubeFile(beside_texture(material, subset.settings.cube_map),
                                 subset.cube_texture);
    for (int frame = 0; material.texture && frame < subset.settings.animation_frames; ++frame)
        subset.animation.push_back(LoadBesideTexture(
            material, AnimationFrameName(path_file_name(material.texture->path()), frame)));
}

/// The effect wants the picture's upward direction in the tangent's place.
void add_tangents(platform::Mesh& mesh)
{
    if (!mesh.has(VertexPart::normal))
        D3DXComputeNormals(mesh, platform::GenerateAdjacency(mesh));
    if (!D3DXComputeTangent(mesh)) {
        debug_printf(u"D3DXComputeTangent: error.");
        return;
    }
    const auto tangents = mesh.edit_vectors(VertexPart::tangent);
    const auto binormals = mesh.edit_vectors(VertexPart::binormal);
    const auto normals = mesh.normals();
    for (std::uint32_t i = 0; i < normals.size(); ++i) {
        const D3DXVECTOR3 normal = normals[i];
        binormals[i] = D3DXVec3TransformNormal(
            tangents[i], D3DXMatrixRotationAxis(normal, std::atan2(-normal.z, normal.x)));
        tangents[i] = -D3DXVec3Cross(normal, tangents[i]);
    }
}

void extend_vertices(const SubsetDraw& subset)
{
    platform::Mesh& mesh = subset.container->source_mesh();
    mesh.add(VertexPart::color);
    if (subset.has(flag::normal_map) && !mesh.has(VertexPart::tangent))
        add_tangents(mesh);
    if (!subset.has(flag::multi))
        return;

    mesh.add(VertexPart::tex_coord0);
    const auto second = mesh.edit_tex_coords(1);
    const auto first = mesh.tex_coords(0);
    const D3DXVECTOR2 scale = subset.settings.multi_scale;
    for (const std::uint32_t vertex : subset.vertices)
        second[vertex] = {first[vertex].x * scale.x, first[vertex].y * scale.y};
}

void count_water(const SubsetDraw& subset, ModelLoadContext::Water& water)
{
    ++water.count;
    water.centre_sum += subset.box.centre();
    water.box.widen(subset.box);
    const auto normals = subset.container->mesh().normals();
    for (const std::uint32_t vertex : subset.vertices) {
        const D3DXVECTOR3 normal = normals.empty() ? D3DXVECTOR3{0, 1, 0} : normals[vertex];
        if (normal.y > water.most_upward_normal.y)
            water.most_upward_normal = normal;
    }
}

bool hides_focus(const SubsetDraw& subset, const D3DXVECTOR3& offset)
{
    const D3DApplication& camera = *D3DApplication::Get();
    const auto to_mesh = D3DXMatrixInverse(subset.world_matrix() * D3DXMatrixTranslation(offset));
    if (!to_mesh)
        return false;
    const D3DXVECTOR3 focus = D3DXVec3TransformCoord(camera.lookAt, *to_mesh);
    const D3DXVECTOR3 to_eye = D3DXVec3TransformCoord(camera.eye, *to_mesh) - focus;
    return D3DXBoxBoundProbe(subset.box, focus, to_eye) &&
           D3DXIntersectSubset(subset.container->mesh(), subset.material_index, focus, to_eye);
}

} // namespace

D3DMeshMaterial& SubsetDraw::material() const
{
    return container->materials[material_index];
}

bool SubsetDraw::matches(const CModel::Selection& selection) const
{
    return blend == selection.group && settings.layer == selection.layer && has(selection.mask) &&
           (settings.flags & selection.required) == selection.required && !has(selection.without);
}

D3DXMATRIX SubsetDraw::world_matrix() const
{
    return container->skin() ? D3DXMATRIX{} : frame->combined;
}

void SubsetDraw::UpdateFade(const CModel& model, double seconds)
{
    constexpr double fade_per_second = 2;

    const bool hiding = std::ranges::any_of(
        model.copies, [&](const D3DXVECTOR3& offset) { return hides_focus(*this, offset); });
    const float alpha = hiding ? std::max<float>(settings.trans_minimum_alpha,
                                                 fade_alpha - fade_per_second * seconds)
                               : std::min<float>(1, fade_alpha + fade_per_second * seconds);
    if (std::exchange(fade_alpha, alpha) == alpha)
        return;

    blend = alpha < 1 ? MaterialBlend::alpha : settings.blend;
    const int shown = real_to_int(alpha * material().MatD3D.Diffuse.a * 255);
    const auto colors = container->source_mesh().edit_colors();
    for (const std::uint32_t vertex : vertices)
        colors[vertex] = with_alpha(colors[vertex], shown);
    model.extension()->CountLayers();
}

void ModelExtension::CountLayers()
{
    highest_layers.fill(-1);
    for (const SubsetDraw& subset : subsets) {
        int& highest = highest_layers[static_cast<int>(subset.blend)];
        highest = std::max(highest, subset.settings.layer);
    }
    CModel::RecomputeLayers();
}

void PrepareSubset(SubsetDraw& subset, ModelLoadContext& context)
{
    constexpr std::uint32_t texture_features =
        flag::reflect | flag::multi | flag::bump | flag::normal_map | flag::cube_map;

    subset.settings = find_settings(subset.material(), context.text);
    subset.settings.flags &= SupportedFieldFeatures();
    context.features |= settle_role(subset.settings) | (subset.settings.flags & texture_features);
    subset.blend = subset.settings.blend;
    load_textures(subset);
    extend_vertices(subset);
    if (subset.has(flag::mirrors))
        count_water(subset, context.water);
}

std::u16string AnimationFrameName(std::u16string_view first_file, int frame)
{
    const std::u16string_view extension = path_extension(first_file);
    std::u16string name(first_file.substr(0, first_file.size() - extension.size()));
    const std::size_t digits_start = name.find_last_not_of(u"0123456789") + 1;

    // Adding digit by digit keeps the padding, however long the number is.
    int carry = frame;
    for (std::size_t i = name.size(); i-- > digits_start; carry /= 10) {
        carry += name[i] - u'0';
        name[i] = u'0' + carry % 10;
    }
    if (carry > 0 || digits_start == name.size())
        name.insert(digits_start, format_text(u"%d", carry));
    return name.append(extension);
}

std::shared_ptr<D3DTexture> LoadBesideTexture(const D3DMeshMaterial& material,
                                              std::u16string_view name)
{
    std::shared_ptr<D3DTexture> texture;
    D3DTexture::LoadFile(beside_texture(material, name), texture);
    return texture;
}
