#pragma once

#include "device/graphics/texture.h"
#include "device/graphics/vertices.h"
#include "platform/gfx/buffer.h"
#include "platform/gfx/states.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A picture in screen space with its own place, pivot, scale, angle and
/// colour. Owners write those fields directly and set the matching `flags` bit;
/// the next Render catches up.
class D3DPlane : public std::enable_shared_from_this<D3DPlane> {
public:
  enum Flag : std::uint32_t {
    kSharedTexture = 0x1, ///< The texture came from the caller.
    kSurfaceMode = 0x2,
    kHasVertexBuffer = 0x4,
    kTransformDirty = 0x10000, ///< Position, pivot, scale or angle changed.
    kColourDirty = 0x20000, ///< `colour` is to replace the vertices' colours.
    kAlphaDirty =
        0x40000, ///< The alpha of `colour` is to replace the vertices' alpha.
    kUpdatePending = 0x80000,
    kOverlay = 0x100000,    ///< Drawn by DrawOverlays, above the top process.
    kOwnTexture = 0x200000, ///< Made by CreateTexture.
    kMirrored = 0x400000,   ///< The picture is flipped left to right; also a
                            ///< LoadTexture flag.
    kHalfPixelTransform =
        0x800000, ///< Scale and turn pixel edges rather than pixel centres.
  };

  /// The widest kind of vertex; `u2` and `v2` count only when `fvf` has a
  /// second set.
  using Vertex =
      pellmar::graphic::twice_textured_vertex_t<pellmar::graphic::tl_vertex_t>;

  D3DPlane();
  D3DPlane(const D3DPlane &) = delete;
  D3DPlane &operator=(const D3DPlane &) = delete;
  virtual ~D3DPlane();

  /// The plane is handed out even when loading fails; it then draws nothing.
  static HRESULT CreateFromFile(std::u16string_view path,
                                std::shared_ptr<D3DPlane> &out,
                                bool textureMode = true,
                                std::uint32_t loadFlags = 0,
                                D3DFORMAT format = D3DFMT_UNKNOWN);
  /// A plane that shows a rectangle, or the whole, of a texture.
  static HRESULT CreateFromTexture(std::shared_ptr<D3DTexture> texture,
                                   std::shared_ptr<D3DPlane> &out,
                                   const RECT *rect = nullptr);

  /// Calls the update callback of every plane. Callbacks may make and drop
  /// planes.
  static void UpdateAll(double timeStep);
  /// Turns on alpha blending and draws the overlay planes, oldest first.
  static void DrawOverlays();
  /// Takes the picture from every plane, when the device goes.
  static void ReleaseAll();

  /// `loadFlags`: D3DTexture::kLoadUnshared, kMirrored.
  HRESULT LoadTexture(std::u16string_view path, std::uint32_t loadFlags = 0,
                      D3DFORMAT format = D3DFMT_UNKNOWN);
  /// Shows a new empty texture. With `keepSize` its size is kept in `width` and
  /// `height`.
  HRESULT CreateTexture(std::uint32_t textureWidth, std::uint32_t textureHeight,
                        D3DFORMAT format = D3DFMT_UNKNOWN,
                        bool keepSize = true);
  /// Loads a picture into the surface, which is made to its size unless there
  /// is one.
  HRESULT LoadSurfaceFile(std::u16string_view path,
                          D3DFORMAT format = D3DFMT_UNKNOWN);
  HRESULT CreateSurface(std::uint32_t surfaceWidth, std::uint32_t surfaceHeight,
                        D3DFORMAT format, std::u16string_view errorName = {});

  /// Replaces the vertices by `count` of screen_vertex_t or of Vertex, as
  /// `vertexFormat` says.
  HRESULT CreateVB(D3DPRIMITIVETYPE type, std::uint32_t vertexFormat,
                   const void *source, std::uint32_t count);
  void ReleaseVB();
  /// Gives the vertices a second set of texture coordinates, equal to the
  /// first.
  HRESULT ConvertToTwoTexCoords();
  /// Brings the drawn vertices and `bounds` up to date; `full` starts again
  /// from `vertices`.
  HRESULT UpdateVB(bool full);

  /// With `applyBlend` the plane's blend factors are set first, and stay set.
  HRESULT Render(bool applyBlend);
  HRESULT InvokeUpdate(double timeStep);

  void SetName(std::u16string_view newName) { name = newName; }

  std::uint32_t flags = 0;
  std::u16string name;
  std::shared_ptr<platform::Surface> surface; ///< Surface mode only.
  std::shared_ptr<D3DTexture> texture;
  D3DPRIMITIVETYPE primitiveType = D3DPT_POINTLIST;
  std::uint32_t fvf = 0;
  std::vector<Vertex> vertices; ///< Untransformed.
  std::shared_ptr<platform::VertexBuffer>
      vertexBuffer; ///< As drawn: an array of Vertex.

  /// Called once a frame with the time step in seconds; false is logged as a
  /// failure.
  std::function<bool(D3DPlane &, double)> updateCallback;

  RECTF bounds{}; ///< The extent of the drawn vertices.
  D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  D3DXVECTOR2 pivot{0.0f, 0.0f};
  D3DXVECTOR2 scale{1.0f, 1.0f}; ///< A negative value mirrors.
  float angle = 0.0f;
  D3DCOLOR colour = 0xFFFFFFFF;
  D3DTEXTUREFILTERTYPE filter =
      D3DTEXF_NONE; ///< None leaves the sampler as it is.
  D3DBLEND sourceBlend = D3DBLEND_SRCALPHA;
  D3DBLEND destinationBlend = D3DBLEND_INVSRCALPHA;
  std::uint32_t userWord = 0; ///< For the owner.

private:
  void ReleasePicture();
  void ReleaseSurface();
  HRESULT CreateQuad(float quadWidth, float quadHeight, RECTF uv);
  D3DXMATRIX Transform() const;
  void PlaceVertex(Vertex &drawn, const Vertex &source,
                   const D3DXMATRIX &transform) const;
};
