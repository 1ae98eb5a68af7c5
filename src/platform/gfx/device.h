#pragma once

#include "platform/gfx/buffer.h"
#include "platform/gfx/device_state.h"
#include "platform/gfx/texture.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class Effect;
class GraphicsContext;

namespace gl {
class Renderer;
struct Geometry;
} // namespace gl

/// Running totals since the device was made.
struct DrawStatistics {
    std::uint64_t frames = 0;
    std::uint64_t drawCalls = 0;
    std::uint64_t primitives = 0;
};

/// The fixed-function device that all drawing goes through. States are plain
/// values on the CPU, so setting and reading them is cheap and cannot fail; a
/// draw applies whatever has changed. A stage, sampler or light that does not
/// exist is refused with D3DERR_INVALIDCALL and reads as empty. Main thread
/// only.
class GraphicsDevice {
public:
    /// Makes a device on a context, which must outlive it. `device` is null after
    /// a failure.
    static HRESULT Create(GraphicsContext& context, D3DPRESENT_PARAMETERS& parameters,
                          std::unique_ptr<GraphicsDevice>& device);
    ~GraphicsDevice();

    // Frames

    /// D3DERR_DEVICELOST while the context cannot be used.
    HRESULT TestCooperativeLevel();
    /// Makes new back and depth buffers and draws into them from now on. All else
    /// is kept.
    HRESULT Reset(D3DPRESENT_PARAMETERS& parameters);
    HRESULT BeginScene();
    HRESULT EndScene();
    /// Shows the back buffer in the window, letterboxed. The back buffer keeps
    /// the picture.
    HRESULT Present();
    /// With raster off, draws, clears and copies are checked and counted but fill
    /// no pixels.
    void SetRasterEnabled(bool enabled) { rasterEnabled_ = enabled; }
    bool IsRasterEnabled() const { return rasterEnabled_; }

    const D3DCAPS9& GetDeviceCaps() const { return caps_; }
    const DrawStatistics& statistics() const { return statistics_; }
    /// Bytes that the living textures take.
    std::uint64_t GetUsedTextureMem() const;
    /// Bytes left for textures, when the driver tells.
    std::optional<std::uint64_t> GetAvailableTextureMem() const;

    // Resources

    /// A texture that can also be drawn into, or with a depth format a depth and
    /// stencil buffer. `levels` 0 asks for all mip levels. Null when the size or
    /// the format cannot be had.
    std::shared_ptr<Texture> CreateTexture(std::uint32_t width, std::uint32_t height,
                                           D3DFORMAT format, std::uint32_t levels = 1);
    std::shared_ptr<Texture> CreateCubeTexture(std::uint32_t edge, D3DFORMAT format,
                                               std::uint32_t levels = 1);
    static bool IsFormatSupported(D3DFORMAT format);

    // Targets

    const std::shared_ptr<Surface>& GetBackBuffer() const { return backBuffer_; }
    const std::shared_ptr<Surface>& GetRenderTarget() const { return state_.renderTarget; }
    const std::shared_ptr<Surface>& GetDepthStencilSurface() const { return state_.depthStencil; }
    /// Also sets the viewport and the scissor rectangle to the whole target.
    HRESULT SetRenderTarget(std::shared_ptr<Surface> target);
    /// A depth buffer serves any target that is no larger than itself.
    HRESULT SetDepthStencilSurface(std::shared_ptr<Surface> depthStencil);
    /// Clears the viewport, or as much of it as an enabled scissor test leaves,
    /// by D3DCLEAR_ flags.
    HRESULT Clear(std::uint32_t flags, D3DCOLOR colour, float z = 1.0f, std::uint32_t stencil = 0);
    /// Copies, and if need be scales, a rectangle. Null is the whole surface.
    HRESULT StretchRect(const Surface& source, const RECT* sourceRect, Surface& destination,
                        const RECT* destinationRect, D3DTEXTUREFILTERTYPE filter);

    // States

    const DeviceState& state() const { return state_; }

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value);
    HRESULT SetRenderStateFloat(D3DRENDERSTATETYPE state, float value);
    std::uint32_t GetRenderState(D3DRENDERSTATETYPE state) const;
    float GetRenderStateFloat(D3DRENDERSTATETYPE state) const;
    HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE state, std::uint32_t value);
    std::uint32_t GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE state) const;
    HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state,
                                 std::uint32_t value);
    std::uint32_t GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state) const;
    HRESULT SetTexture(std::uint32_t stage, const std::shared_ptr<Texture>& texture);
    std::shared_ptr<Texture> GetTexture(std::uint32_t stage) const;

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX& matrix);
    const D3DXMATRIX& GetTransform(D3DTRANSFORMSTATETYPE type) const;
    HRESULT SetViewport(const D3DVIEWPORT9& viewport);
    const D3DVIEWPORT9& GetViewport() const { return state_.viewport; }
    HRESULT SetScissorRect(const RECT& rect);
    const RECT& GetScissorRect() const { return state_.scissor; }
    /// The one user clip plane, in world space. Points with a x + b y + c z + d
    /// >= 0 are kept.
    HRESULT SetClipPlane(const D3DXPLANE& plane);
    const D3DXPLANE& GetClipPlane() const { return state_.clipPlane; }

    HRESULT SetMaterial(const D3DMATERIAL9& material);
    const D3DMATERIAL9& GetMaterial() const { return state_.material; }
    HRESULT SetLight(std::uint32_t index, const D3DLIGHT9& light);
    /// A slot that was never set holds a white light shining along z.
    D3DLIGHT9 GetLight(std::uint32_t index) const;
    HRESULT LightEnable(std::uint32_t index, bool enable);
    bool GetLightEnable(std::uint32_t index) const;

    // Geometry

    HRESULT SetFVF(std::uint32_t fvf);
    std::uint32_t GetFVF() const { return state_.layout.fvf; }
    HRESULT SetVertexLayout(const VertexLayout& layout);
    const VertexLayout& GetVertexLayout() const { return state_.layout; }
    HRESULT SetStreamSource(std::shared_ptr<VertexBuffer> buffer, std::uint32_t offset,
                            std::uint32_t stride);
    const StreamSource& GetStreamSource() const { return state_.stream; }
    HRESULT SetIndices(std::shared_ptr<IndexBuffer> indices);
    const std::shared_ptr<IndexBuffer>& GetIndices() const { return state_.indices; }

    // A draw that would read past a buffer is refused with D3DERR_INVALIDCALL.
    // The "UP" draws take the caller's memory and leave the stream and the
    // indices as they are.

    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                          std::uint32_t primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertex,
                                 std::uint32_t minIndex, std::uint32_t vertexCount,
                                 std::uint32_t startIndex, std::uint32_t primitiveCount);
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount,
                            const void* vertices, std::uint32_t stride);
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t minIndex,
                                   std::uint32_t vertexCount, std::uint32_t primitiveCount,
                                   const void* indices, D3DFORMAT indexFormat, const void* vertices,
                                   std::uint32_t stride);

    /// The effect whose pass takes the place of the fixed shading, or null.
    /// Effect sets it.
    const Effect* GetEffect() const { return effect_; }
    void SetEffect(const Effect* effect);

private:
    friend class Effect;

    GraphicsDevice(GraphicsContext& context, const D3DCAPS9& caps);

    std::shared_ptr<Texture> CreateTexture(Texture::Description description);
    HRESULT Draw(const gl::Geometry& geometry, std::uint32_t primitiveCount);

    template <class T>
    HRESULT Change(T& current, const T& value, std::uint32_t group);

    GraphicsContext& context_;
    D3DCAPS9 caps_;
    std::unique_ptr<gl::Renderer> renderer_;
    std::shared_ptr<Surface> backBuffer_;
    DeviceState state_;
    std::uint32_t changedGroups_ = ~0u;
    const Effect* effect_ = nullptr;
    DrawStatistics statistics_;
    bool rasterEnabled_ = true;
};

} // namespace platform
