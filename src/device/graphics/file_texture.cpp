#include "device/graphics/file_texture.h"

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"

#include <utility>

namespace pellmar::graphic {

bool texture_t::ensure_loaded()
{
    if (!std::exchange(tried_, true) && !texture_)
        load();
    return texture_ && texture_->texture;
}

const std::shared_ptr<D3DTexture>& texture_t::get()
{
    static const std::shared_ptr<D3DTexture> none;
    return ensure_loaded() ? texture_ : none;
}

HRESULT texture_t::bind(std::uint32_t stage)
{
    return D3D_SetTexture(stage, get().get());
}

file_texture_t::file_texture_t(std::u16string_view path, std::uint32_t mip_levels)
    : path_(path), mip_levels_(mip_levels)
{
}

bool file_texture_t::load()
{
    const std::lock_guard lock(GraphicsLock());
    const std::uint32_t usual_levels =
        std::exchange(texture_mip_levels, AppSettings.MipMap != 0 ? mip_levels_ : 1);
    std::shared_ptr<D3DTexture> loaded;
    const bool succeeded = SUCCEEDED(D3DTexture::LoadFile(path_, loaded));
    texture_mip_levels = usual_levels;
    if (succeeded)
        texture_ = std::move(loaded);
    return succeeded;
}

std::shared_ptr<file_texture_t> make_file_texture(std::u16string_view path,
                                                  std::uint32_t mip_levels)
{
    return std::make_shared<file_texture_t>(path, mip_levels);
}

} // namespace pellmar::graphic
