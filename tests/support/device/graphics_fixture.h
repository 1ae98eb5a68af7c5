#pragma once

#include "platform/gfx/context.h"
#include "platform/gfx/device.h"
#include "platform/gfx/image.h"
#include "support/platform/pixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class D3DTexture;

/// D3DApplication with a device on a headless context, for as long as this
/// lives. The back buffer starts opaque black.
class HeadlessGraphics {
public:
  explicit HeadlessGraphics(int width = 64, int height = 64);
  /// The same on another context, such as a window's, which must outlive this.
  HeadlessGraphics(platform::GraphicsContext &context, int width, int height);
  HeadlessGraphics(const HeadlessGraphics &) = delete;
  HeadlessGraphics &operator=(const HeadlessGraphics &) = delete;
  ~HeadlessGraphics();

  platform::GraphicsDevice &device() const;

  /// Clears colour, depth and stencil.
  void clear(D3DCOLOR colour = 0xFF000000) const;

  /// The back buffer as it is now.
  platform::Image frame() const;
  D3DCOLOR pixel(int x, int y) const;

  /// Writes the back buffer to a PNG file.
  bool save_png(const std::string &path) const;

  /// A texture that holds `image`.
  std::shared_ptr<D3DTexture> make_texture(const platform::Image &image) const;

private:
  static std::unique_ptr<platform::GraphicsContext> open_headless_context();
  static void open_device(platform::GraphicsContext &context, int width, int height);

  std::unique_ptr<platform::GraphicsContext> context_;
};

/// A fixture for tests that draw. Derive from it to choose another size.
class GraphicsTest : public testing::Test, public HeadlessGraphics {
protected:
  using HeadlessGraphics::HeadlessGraphics;
};
