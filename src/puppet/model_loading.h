#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class CFieldMap;
class CModel;

namespace pellmar::puppet {

/// The mip levels of puppets' textures, while the "MipMap" setting is on.
inline constexpr std::uint32_t puppet_mip_levels = 3;

/// The context that all puppet models are loaded in, for as long as someone holds it. There is at
/// most one.
struct load_accelerator_storage_t {
    /// The one that lives, or null.
    static std::shared_ptr<load_accelerator_storage_t> find();
    /// The one that lives, or a new one.
    static std::shared_ptr<load_accelerator_storage_t> acquire();

    std::shared_ptr<CFieldMap> field_map; ///< Made by the first load.
};

/// Loads "mesh\NAME.x" with its material text. The field neither draws nor advances it yet. Null
/// when it fails.
std::shared_ptr<CModel> load_model_part(std::u16string_view name, bool private_copy);

} // namespace pellmar::puppet
