#include "device/model/hierarchy.h"

#include "corex/bytes.h"
#include "corex/text.h"
#include "device/graphics/report.h"
#include "device/model/object.h"
#include "platform/mesh/x_data.h"

using platform::XGuid;
using platform::XObject;
namespace xtype = platform::xtype;

namespace {

constexpr XGuid transform_template{
    0xDC2BED6E, 0x02A4, 0x41C5, {0x98, 0xE9, 0xA3, 0x82, 0x69, 0xDE, 0x04, 0x59}};
constexpr XGuid event_template{
    0x46787183, 0xA277, 0x4CCB, {0xB4, 0xFB, 0xFA, 0x4E, 0xCA, 0x56, 0x76, 0xF6}};
constexpr XGuid material_name_template{
    0xDC475F64, 0xB932, 0x4F21, {0x95, 0xD2, 0x92, 0x54, 0xB8, 0xD0, 0x15, 0x7D}};

void load_transform(D3DObject& owner, byte_reader_t data)
{
    const auto scale = data.read<D3DXVECTOR3>();
    const auto degrees = data.read<D3DXVECTOR3>();
    const auto translation = data.read<D3DXVECTOR3>();
    if (data.ok())
        owner.base_matrix = placement_matrix(scale, degrees * D3DXToRadian(1), translation);
}

void load_events(D3DObject& owner, byte_reader_t data)
{
    const std::string set(data.terminated_text());
    AnimationEventBlock block{.mode = data.u32()};
    for (const auto& [tick, kind, value] :
         data.read_array<std::array<std::uint32_t, 3>>(data.u32()))
        block.events.push_back({tick, kind, value});
    if (data.ok())
        owner.RegisterEvents(set, std::move(block));
}

} // namespace

AllocateHierarchy::AllocateHierarchy(const D3DObject& owner) : owner_(owner) {}

void AllocateHierarchy::LoadMaterialNames(const platform::XFile& file)
{
    for (const XObject& object : file.objects())
        note_names(object);
}

void AllocateHierarchy::note_names(const XObject& object)
{
    if (object.type == xtype::material) {
        // A nameless material is called what the file's shared material in its position is.
        const std::vector<std::string>& shared = names_.front().materials;
        const std::size_t position = names_.back().materials.size();
        const bool borrows = object.name.empty() && position < shared.size();
        names_.back().materials.push_back(borrows ? shared[position] : object.name);
        return;
    }

    if (object.type == xtype::mesh)
        names_.push_back({.mesh = object.name});
    else if (object.type != xtype::frame && object.type != xtype::material_list)
        return;
    // A mesh that a frame only refers to is noted where it is written.
    for (const XObject& child : object.children)
        note_names(object.type == xtype::material_list ? child.resolved() : child);
}

std::unique_ptr<D3DObjectFrame> AllocateHierarchy::CreateFrame(platform::XFrame source) const
{
    auto frame = std::make_unique<D3DObjectFrame>();
    frame->name = std::move(source.name);
    frame->transform = source.transform;
    for (platform::XMesh& mesh : source.meshes)
        frame->containers.push_back(CreateMeshContainer(std::move(mesh)));
    for (platform::XFrame& child : source.children)
        frame->children.push_back(CreateFrame(std::move(child)));
    return frame;
}

std::unique_ptr<D3DMeshContainer>
AllocateHierarchy::CreateMeshContainer(platform::XMesh source) const
{
    auto container = std::make_unique<D3DMeshContainer>(source.source->name, std::move(source.mesh),
                                                        source.skin);
    container->SetMaterials(owner_.path(), source.materials);

    const auto entry = std::ranges::find_if(names_, [&](const MaterialNames& candidate) {
        return equals_ignoring_case(candidate.mesh, container->name);
    });
    container->SetMaterialNames((entry != names_.end() ? *entry : names_.front()).materials);
    for (const XObject& child : source.source->children)
        D3DObjLoadUserData::LoadMeshChildData(*container, child);
    return container;
}

void D3DObjLoadUserData::LoadTopLevelData(D3DObject& owner, const XObject& object)
{
    if (object.type_id == transform_template)
        load_transform(owner, byte_reader_t(object.data));
    else if (object.type_id == event_template)
        load_events(owner, byte_reader_t(object.data));
}

HRESULT D3DObjLoadUserData::LoadMeshChildData(D3DMeshContainer& container, const XObject& child)
{
    if (child.type_id != material_name_template)
        return S_OK;
    platform::XData data(child);
    if (data.remaining() < sizeof(std::uint32_t))
        return LogDeviceFailure("D3DObjLoadUserData::LoadMeshChildData", E_FAIL);

    const std::size_t count =
        std::min<std::size_t>(data.read<std::uint32_t>(), container.materials.size());
    for (std::size_t i = 0; i < count && data.remaining() > 0; ++i)
        container.materials[i].name = data.string();
    return S_OK;
}
