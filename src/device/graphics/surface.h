#pragma once

#include "platform/gfx/texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// A named render target or depth buffer that is never sampled. It keeps its
/// contents through a reset.
class D3DSurface {
public:
  D3DSurface();
  D3DSurface(const D3DSurface &) = delete;
  D3DSurface &operator=(const D3DSurface &) = delete;
  ~D3DSurface();

  /// `out` is null after a failure, which is logged.
  static HRESULT CreateRenderTarget(std::shared_ptr<D3DSurface> &out,
                                    std::uint32_t width, std::uint32_t height,
                                    D3DFORMAT format);
  static HRESULT CreateDepthStencilSurface(std::shared_ptr<D3DSurface> &out,
                                           std::uint32_t width,
                                           std::uint32_t height,
                                           D3DFORMAT format);

  /// Takes the pixels from every surface, when the device goes.
  static void ReleaseAll();

  void SetName(std::u16string_view newName) { name = newName; }

  std::u16string name;
  std::shared_ptr<platform::Surface> surface;
};
