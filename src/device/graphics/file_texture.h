#pragma once

#include "platform/basic_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class D3DTexture;

namespace pellmar::graphic {

/// A texture that is loaded when it is first needed. A failed load is not tried
/// again.
class texture_t {
public:
  texture_t() = default;
  texture_t(const texture_t &) = delete;
  texture_t &operator=(const texture_t &) = delete;
  virtual ~texture_t() = default;

  /// Loads the texture now. One that was loaded before is kept when this fails.
  virtual bool load() = 0;

  /// Loads it unless that has been tried; true when there is an image to draw.
  bool ensure_loaded();

  /// The texture, loaded if need be; null when it has no image.
  const std::shared_ptr<D3DTexture> &get();

  /// Binds the texture, or nothing when it cannot be loaded, to a stage.
  HRESULT bind(std::uint32_t stage = 0);

protected:
  std::shared_ptr<D3DTexture> texture_;

private:
  bool tried_ = false;
};

class file_texture_t final : public texture_t {
public:
  /// `mip_levels` applies while the "MipMap" setting is on.
  explicit file_texture_t(std::u16string_view path,
                          std::uint32_t mip_levels = 1);

  bool load() override;

  const std::u16string &path() const { return path_; }

private:
  std::u16string path_;
  std::uint32_t mip_levels_;
};

std::shared_ptr<file_texture_t> make_file_texture(std::u16string_view path,
                                                  std::uint32_t mip_levels = 1);

} // namespace pellmar::graphic
