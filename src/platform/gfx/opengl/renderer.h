#pragma once

#include "platform/gfx/device_state.h"
#include "platform/gfx/opengl/draw_batch.h"
#include "platform/gfx/opengl/program.h"
#include "platform/gfx/opengl/program_key.h"
#include "platform/gfx/opengl/raster_state.h"
#include "platform/gfx/opengl/shader_constants.h"
#include "platform/gfx/opengl/texture_units.h"
#include "platform/gfx/opengl/vertex_feeder.h"
#include "platform/gfx/texture.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace platform::gl {

struct ClearValues {
    std::uint32_t flags;
    D3DCOLOR colour;
    float depth;
    std::uint32_t stencil;
};

/// Carries out the device's drawing in OpenGL, on the context that is current.
///
/// Every target is kept top row first, like the pictures that are loaded, so viewports, scissor
/// rectangles and copies need no flipping and the top-left fill rule holds. The picture is turned
/// over once, on its way to the window.
class Renderer {
public:
    explicit Renderer(const D3DCAPS9& caps);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    const std::shared_ptr<ObjectPool>& pool() const { return pool_; }

    /// Null when the memory has run out.
    std::shared_ptr<Texture> CreateTexture(const Texture::Description& description);
    std::optional<std::uint64_t> FreeTextureMemory() const;

    /// `changedGroups` tells what of `state` differs from the last draw's.
    HRESULT Draw(const DeviceState& state, std::uint32_t changedGroups, const Effect* effect,
                 const Geometry& geometry);
    void Clear(const DeviceState& state, const RECT& area, const ClearValues& values);
    void Copy(const Texture& source, const RECT& from, Texture& destination, const RECT& to,
              bool smooth);
    void Show(const Texture& picture, unsigned windowFramebuffer, SIZE window);
    /// Waits until all that was asked for is drawn.
    void Finish();
    /// Issues the draws gathered so far. Whatever reads or changes what they draw with, or what
    /// they draw into, comes after this.
    void FlushDraws();

    /// The program for these states and this pass, compiled when it is first asked for.
    Program& ProgramFor(const ProgramKey& key, const EffectSource* effect, const EffectPass* pass);

private:
    using ProgramId = std::pair<ProgramKey, const EffectPass*>;

    void BindTarget(const Texture& colour, const Texture* depthStencil);
    void OpenForWriting(const std::optional<RECT>& area);
    void SelectProgram(const DeviceState& state, const Effect* effect);
    void BindStageTextures(const DeviceState& state);

    std::shared_ptr<ObjectPool> pool_;
    RasterState raster_;
    TextureUnits units_;
    ShaderConstants constants_;
    VertexFeeder feeder_;
    DrawBatch batch_;
    VertexLayout layout_; ///< That of the gathered draws.

    std::map<ProgramId, Program> programs_;
    ProgramId programId_;
    Program* program_ = nullptr;

    unsigned framebuffer_ = 0;
    std::pair<std::uint64_t, std::uint64_t> attached_; ///< The serials of colour and depth.
    std::uint32_t disturbedGroups_ =
        0; ///< What clears and copies have changed since the last draw.
};

} // namespace platform::gl
