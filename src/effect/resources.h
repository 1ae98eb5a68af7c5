#pragma once

#include <memory>
#include <string_view>
#include <vector>

class D3DObject;
class D3DTexture;

/// A picture of the effect folder by name, or any picture by its whole path, shared with all who
/// hold it. Null for an empty name, and for a file that is missing, which is logged once.
std::shared_ptr<D3DTexture> LoadEffectTexture(std::u16string_view name);

/// An object's mesh, or else an enemy's, that its user draws. With a key it is shared with all
/// who ask under that key. Null when it cannot be loaded, which is logged at every such call.
std::shared_ptr<D3DObject> LoadEffectMesh(std::u16string_view name, std::u16string_view key = {});

/// Forgets which missing pictures have been told of.
void ForgetEffectResources();

/// What an effect keeps loaded while it lives.
struct EffectResourceList {
    std::vector<std::shared_ptr<D3DTexture>> textures;
    std::vector<std::shared_ptr<D3DObject>> meshes;

    void Clear() { *this = {}; }
};

/// Loads pictures at the size that the player's texture setting asks for, within a scope.
class EffectReductionScope {
public:
    EffectReductionScope();
    EffectReductionScope(const EffectReductionScope&) = delete;
    EffectReductionScope& operator=(const EffectReductionScope&) = delete;
    ~EffectReductionScope();
};
