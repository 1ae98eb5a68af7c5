#include "platform/gfx/opengl/renderer.h"

#include "platform/gfx/context.h"
#include "platform/gfx/opengl/state_groups.h"

#include <epoxy/gl.h>

namespace platform::gl {

namespace {

constexpr std::uint64_t kKibibyte = 1024;

/// The depth buffer, if it can serve the target.
const Texture* UsableDepthStencil(const DeviceState& state)
{
    const Texture* depth = state.depthStencil.get();
    const bool largeEnough = depth && depth->width() >= state.renderTarget->width() &&
                             depth->height() >= state.renderTarget->height();
    return largeEnough ? depth : nullptr;
}

void Blit(const RECT& from, const RECT& to, bool smooth)
{
    glBlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right,
                      to.bottom, GL_COLOR_BUFFER_BIT, smooth ? GL_LINEAR : GL_NEAREST);
}

} // namespace

Renderer::Renderer(const D3DCAPS9& caps)
    : pool_(std::make_shared<ObjectPool>()), units_(caps.MaxAnisotropy), feeder_(pool_)
{
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    pool_->SetBeforeEditing([this] { FlushDraws(); });
}

Renderer::~Renderer()
{
    pool_->SetBeforeEditing(nullptr);
    glUseProgram(0);
    glDeleteFramebuffers(1, &framebuffer_);
    pool_->DeleteAll();
}

std::shared_ptr<Texture> Renderer::CreateTexture(const Texture::Description& description)
{
    glGetError(); // Forget an earlier error.
    auto texture = std::make_shared<Texture>(pool_, description);
    return glGetError() == GL_NO_ERROR ? texture : nullptr;
}

std::optional<std::uint64_t> Renderer::FreeTextureMemory() const
{
    GLint kibibytes[4] = {};
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info"))
        glGetIntegerv(GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX, kibibytes);
    else if (epoxy_has_gl_extension("GL_ATI_meminfo"))
        glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, kibibytes);
    if (kibibytes[0] <= 0)
        return std::nullopt;
    return kibibytes[0] * kKibibyte;
}

HRESULT Renderer::Draw(const DeviceState& state, std::uint32_t changedGroups, const Effect* effect,
                       const Geometry& geometry)
{
    const std::uint32_t changed = changedGroups | disturbedGroups_;
    if (changed == 0 && !effect && batch_.Takes(geometry)) {
        batch_.Add(geometry);
        state.renderTarget->NoteChanged();
        return S_OK;
    }
    FlushDraws();
    disturbedGroups_ = 0;
    if (changed & group::kTarget)
        BindTarget(*state.renderTarget, UsableDepthStencil(state));
    if (changed & (group::kRenderStates | group::kTarget | group::kLayout))
        raster_.Apply(RasterSetup::From(state));
    if (changed != 0) {
        SelectProgram(state, effect);
        constants_.Update(state, changed);
    }
    if (!program_->linked())
        return D3DERR_DRIVERINTERNALERROR;

    BindStageTextures(state);
    if (effect)
        program_->LoadParameters(*effect, state, units_);
    if (!effect && DrawBatch::Gathers(geometry))
        batch_.Add(geometry);
    else
        feeder_.Draw(geometry, state.layout);
    layout_ = state.layout;
    state.renderTarget->NoteChanged();
    return S_OK;
}

void Renderer::FlushDraws()
{
    if (batch_.empty())
        return;
    feeder_.Draw(batch_.Combined(), layout_);
    batch_.Clear();
}

void Renderer::Clear(const DeviceState& state, const RECT& area, const ClearValues& values)
{
    FlushDraws();
    Texture& target = *state.renderTarget;
    BindTarget(target, UsableDepthStencil(state));
    OpenForWriting(area == target.bounds() ? std::nullopt : std::optional(area));

    const D3DXCOLOR colour(values.colour);
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClearDepth(values.depth);
    glClearStencil(values.stencil);
    glClear((values.flags & D3DCLEAR_TARGET ? GL_COLOR_BUFFER_BIT : 0) |
            (values.flags & D3DCLEAR_ZBUFFER ? GL_DEPTH_BUFFER_BIT : 0) |
            (values.flags & D3DCLEAR_STENCIL ? GL_STENCIL_BUFFER_BIT : 0));
    target.NoteChanged();
}

void Renderer::Copy(const Texture& source, const RECT& from, Texture& destination, const RECT& to,
                    bool smooth)
{
    FlushDraws();
    BindTarget(destination, nullptr);
    OpenForWriting(std::nullopt);
    pool_->BindForReading(source.object().name());
    Blit(from, to, smooth);
    pool_->EndReading();
    destination.NoteChanged();
}

void Renderer::Show(const Texture& picture, unsigned windowFramebuffer, SIZE window)
{
    FlushDraws();
    const RECT from = picture.bounds();
    const RECT to = LetterboxRect({from.right, from.bottom}, window);

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    OpenForWriting(std::nullopt);
    if (to != RECT{0, 0, window.cx, window.cy}) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    pool_->BindForReading(picture.object().name());
    Blit(from, {to.left, window.cy - to.top, to.right, window.cy - to.bottom},
         to.width() != from.width());
    pool_->EndReading();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
}

void Renderer::Finish()
{
    FlushDraws();
    glFinish();
}

Program& Renderer::ProgramFor(const ProgramKey& key, const EffectSource* effect,
                              const EffectPass* pass)
{
    const ProgramId id{key, pass};
    if (const auto known = programs_.find(id); known != programs_.end())
        return known->second;
    // Linking takes the place of the program in use, which the next draw must then choose again.
    FlushDraws();
    program_ = nullptr;
    disturbedGroups_ |= group::kEffect;
    return programs_.try_emplace(id, BuildShaders(key, effect, pass)).first->second;
}

void Renderer::BindTarget(const Texture& colour, const Texture* depthStencil)
{
    const std::pair serials(colour.object().serial(),
                            depthStencil ? depthStencil->object().serial() : 0);
    if (serials == attached_)
        return;
    attached_ = serials;
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           colour.object().name(), 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                           depthStencil ? depthStencil->object().name() : 0, 0);
}

void Renderer::OpenForWriting(const std::optional<RECT>& area)
{
    raster_.OpenForWriting(area);
    disturbedGroups_ |= group::kTarget;
}

void Renderer::SelectProgram(const DeviceState& state, const Effect* effect)
{
    const ProgramId id{ProgramKey::From(state), effect ? effect->pass() : nullptr};
    if (program_ && id == programId_)
        return;
    program_ = &ProgramFor(id.first, effect ? &effect->source() : nullptr, id.second);
    programId_ = id;
    if (program_->linked())
        program_->Use();
}

/// An effect may sample the texture of a stage that is off.
void Renderer::BindStageTextures(const DeviceState& state)
{
    const std::uint32_t count = programId_.second ? kBlendStageCount : programId_.first.stageCount;
    for (std::uint32_t stage = 0; stage < count; ++stage)
        units_.Bind(stage, state.textures[stage].get(), state.samplers[stage]);
}

} // namespace platform::gl
