#include "device/model/frame.h"

#include "corex/text.h"
#include "device/graphics/application.h"
#include "device/graphics/report.h"
#include "device/model/skinning.h"

#include <map>

namespace {

template <class Matches>
D3DObjectFrame* find_frame(D3DObjectFrame& root, Matches matches)
{
    D3DObjectFrame* found = nullptr;
    root.Walk([&](D3DObjectFrame& frame) {
        if (matches(frame.name))
            found = &frame;
        return !found;
    });
    return found;
}

HRESULT draw_container(const D3DObjectFrame& frame, D3DMeshContainer& container)
{
    D3DMesh::SetWorldTransform(frame, container);
    if (const HRESULT result = ApplySkinningNow(container); FAILED(result))
        return result;
    // A skinned mesh goes by its attribute table; a rigid one draws one subset per material, even
    // one without faces.
    const auto draw_subset = [&](std::uint32_t attribute) {
        return LogDeviceFailure("D3DMesh::Draw", container.DrawSubset(attribute));
    };
    if (container.skin()) {
        for (const D3DXATTRIBUTERANGE& subset : container.attribute_table()) {
            if (const HRESULT result = draw_subset(subset.AttribId); FAILED(result))
                return result;
        }
        return S_OK;
    }
    for (std::uint32_t material = 0; material < container.materials.size(); ++material) {
        if (const HRESULT result = draw_subset(material); FAILED(result))
            return result;
    }
    return S_OK;
}

} // namespace

std::unique_ptr<D3DObjectFrame> D3DObjectFrame::Clone() const
{
    auto copy = std::make_unique<D3DObjectFrame>();
    copy->name = name;
    copy->transform = transform;
    copy->combined = combined;
    for (const auto& container : containers)
        copy->containers.push_back(container->Clone());
    for (const auto& child : children)
        copy->children.push_back(child->Clone());
    return copy;
}

void D3DObjectFrame::Combine(const D3DXMATRIX& parent)
{
    combined = transform * parent;
    for (const auto& child : children)
        child->Combine(combined);
}

D3DObjectFrame* D3DObjectFrame::Find(std::string_view frame_name)
{
    return find_frame(*this, [&](std::string_view candidate) { return candidate == frame_name; });
}

D3DObjectFrame* D3DObjectFrame::FindBySuffix(std::string_view suffix)
{
    return find_frame(*this, [&](std::string_view candidate) {
        return candidate.size() >= suffix.size() &&
               equals_ignoring_case(candidate.substr(candidate.size() - suffix.size()), suffix);
    });
}

HRESULT LinkBoneMatrices(D3DObjectFrame& root, std::string* missing_bone)
{
    std::map<std::string_view, const D3DXMATRIX*> matrices;
    std::vector<D3DMeshContainer*> skinned;
    root.Walk([&](D3DObjectFrame& frame) {
        matrices.try_emplace(frame.name, &frame.combined);
        for (const auto& container : frame.containers) {
            if (container->skin())
                skinned.push_back(container.get());
        }
        return true;
    });

    for (D3DMeshContainer* container : skinned) {
        container->bone_matrices.clear();
        for (const platform::SkinInfo::Bone& bone : container->skin()->bones()) {
            const auto found = matrices.find(bone.name);
            if (found == matrices.end()) {
                if (missing_bone)
                    *missing_bone = bone.name;
                return E_FAIL;
            }
            container->bone_matrices.push_back(found->second);
        }
    }
    return S_OK;
}

D3DXMATRIX D3DMesh::SetWorldTransform(const D3DObjectFrame& frame,
                                      const D3DMeshContainer& container)
{
    const D3DXMATRIX world = container.skin() ? D3DXMatrixIdentity() : frame.combined;
    D3DApp::SetTransform(D3DTS_WORLD, world);
    return world;
}

HRESULT D3DMesh::Draw(D3DObjectFrame& root)
{
    HRESULT result = S_OK;
    root.Walk([&](D3DObjectFrame& frame) {
        return std::ranges::all_of(frame.containers, [&](const auto& container) {
            result = draw_container(frame, *container);
            return SUCCEEDED(result);
        });
    });
    return result;
}
