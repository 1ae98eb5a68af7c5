// The device's life, its frames, resources and targets.

#include "platform/gfx/device.h"

#include "platform/gfx/context.h"
#include "platform/gfx/opengl/object_pool.h"
#include "platform/gfx/opengl/renderer.h"
#include "platform/gfx/opengl/state_groups.h"
#include "platform/gfx/opengl/texture_storage.h"

#include <algorithm>
#include <bit>

namespace platform {

namespace {

bool Encloses(const RECT& outer, const RECT& inner)
{
    return !inner.empty() && intersection(outer, inner) == inner;
}

bool IsColourTarget(const Surface& surface)
{
    return surface.object().alive() && !surface.isDepth() && !surface.isCube();
}

} // namespace

HRESULT GraphicsDevice::Create(GraphicsContext& context, D3DPRESENT_PARAMETERS& parameters,
                               std::unique_ptr<GraphicsDevice>& device)
{
    device.reset();
    D3DCAPS9 caps;
    D3DADAPTER_IDENTIFIER9 identifier;
    if (!QueryAdapter(context, caps, identifier))
        return D3DERR_NOTAVAILABLE;

    device.reset(new GraphicsDevice(context, caps));
    const HRESULT result = device->Reset(parameters);
    if (FAILED(result))
        device.reset();
    else
        device->SetRenderState(D3DRS_ZENABLE, parameters.EnableAutoDepthStencil);
    return result;
}

GraphicsDevice::GraphicsDevice(GraphicsContext& context, const D3DCAPS9& caps)
    : context_(context), caps_(caps), renderer_(std::make_unique<gl::Renderer>(caps))
{
}

GraphicsDevice::~GraphicsDevice()
{
    context_.MakeCurrent();
}

HRESULT GraphicsDevice::TestCooperativeLevel()
{
    return context_.MakeCurrent() ? S_OK : D3DERR_DEVICELOST;
}

HRESULT GraphicsDevice::Reset(D3DPRESENT_PARAMETERS& parameters)
{
    if (!context_.MakeCurrent())
        return D3DERR_DEVICELOST;

    const SIZE window = context_.WindowSize();
    const std::uint32_t width = parameters.BackBufferWidth ? parameters.BackBufferWidth : window.cx;
    const std::uint32_t height =
        parameters.BackBufferHeight ? parameters.BackBufferHeight : window.cy;
    const bool wantsDepth = parameters.EnableAutoDepthStencil;
    auto colour = CreateTexture(width, height, D3DFMT_X8R8G8B8);
    auto depth = wantsDepth ? CreateTexture(width, height, D3DFMT_D24S8) : nullptr;
    if (!colour || (wantsDepth && !depth))
        return D3DERR_INVALIDCALL;

    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.AutoDepthStencilFormat = wantsDepth ? D3DFMT_D24S8 : D3DFMT_UNKNOWN;
    context_.SetVerticalSync(parameters.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE);

    backBuffer_ = std::move(colour);
    SetRenderTarget(backBuffer_);
    SetDepthStencilSurface(std::move(depth));
    return Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000);
}

HRESULT GraphicsDevice::BeginScene()
{
    return TestCooperativeLevel();
}

HRESULT GraphicsDevice::EndScene()
{
    renderer_->pool()->DeleteRetired();
    return S_OK;
}

HRESULT GraphicsDevice::Present()
{
    if (!context_.MakeCurrent())
        return D3DERR_DEVICELOST;
    ++statistics_.frames;

    const SIZE window = context_.WindowSize();
    if (window.cx <= 0 || window.cy <= 0) {
        renderer_->Finish();
        return S_OK;
    }
    renderer_->Show(*backBuffer_, context_.WindowFramebuffer(), window);
    context_.SwapBuffers();
    return S_OK;
}

std::uint64_t GraphicsDevice::GetUsedTextureMem() const
{
    return renderer_->pool()->TextureBytes();
}

std::optional<std::uint64_t> GraphicsDevice::GetAvailableTextureMem() const
{
    return renderer_->FreeTextureMemory();
}

std::shared_ptr<Texture> GraphicsDevice::CreateTexture(std::uint32_t width, std::uint32_t height,
                                                       D3DFORMAT format, std::uint32_t levels)
{
    return CreateTexture({.width = width, .height = height, .levels = levels, .format = format});
}

std::shared_ptr<Texture> GraphicsDevice::CreateCubeTexture(std::uint32_t edge, D3DFORMAT format,
                                                           std::uint32_t levels)
{
    return CreateTexture(
        {.width = edge, .height = edge, .levels = levels, .format = format, .cube = true});
}

std::shared_ptr<Texture> GraphicsDevice::CreateTexture(Texture::Description description)
{
    const bool fits = description.width > 0 && description.width <= caps_.MaxTextureWidth &&
                      description.height > 0 && description.height <= caps_.MaxTextureHeight;
    if (!fits || !IsFormatSupported(description.format))
        return nullptr;

    const std::uint32_t allLevels = std::bit_width(std::max(description.width, description.height));
    if (description.levels == 0 || description.levels > allLevels)
        description.levels = allLevels;
    return renderer_->CreateTexture(description);
}

bool GraphicsDevice::IsFormatSupported(D3DFORMAT format)
{
    return gl::StorageOf(format).has_value();
}

HRESULT GraphicsDevice::SetRenderTarget(std::shared_ptr<Surface> target)
{
    if (!target || !IsColourTarget(*target))
        return D3DERR_INVALIDCALL;
    state_.scissor = target->bounds();
    state_.viewport = {0, 0, state_.scissor.right, state_.scissor.bottom, 0.0f, 1.0f};
    state_.renderTarget = std::move(target);
    changedGroups_ |= gl::group::kTarget;
    return S_OK;
}

HRESULT GraphicsDevice::SetDepthStencilSurface(std::shared_ptr<Surface> depthStencil)
{
    if (depthStencil && !(depthStencil->isDepth() && depthStencil->object().alive()))
        return D3DERR_INVALIDCALL;
    state_.depthStencil = std::move(depthStencil);
    changedGroups_ |= gl::group::kTarget;
    return S_OK;
}

HRESULT GraphicsDevice::Clear(std::uint32_t flags, D3DCOLOR colour, float z, std::uint32_t stencil)
{
    const D3DVIEWPORT9& viewport = state_.viewport;
    RECT area = RECT{0, 0, viewport.Width, viewport.Height}.moved(viewport.X, viewport.Y);
    if (state_.render[D3DRS_SCISSORTESTENABLE])
        area = intersection(area, state_.scissor);
    if (rasterEnabled_ && !area.empty())
        renderer_->Clear(state_, area, {flags, colour, z, stencil});
    return S_OK;
}

HRESULT GraphicsDevice::StretchRect(const Surface& source, const RECT* sourceRect,
                                    Surface& destination, const RECT* destinationRect,
                                    D3DTEXTUREFILTERTYPE filter)
{
    const RECT from = sourceRect ? *sourceRect : source.bounds();
    const RECT to = destinationRect ? *destinationRect : destination.bounds();
    const bool valid = &source != &destination && IsColourTarget(source) &&
                       IsColourTarget(destination) && Encloses(source.bounds(), from) &&
                       Encloses(destination.bounds(), to);
    if (!valid)
        return D3DERR_INVALIDCALL;
    if (rasterEnabled_)
        renderer_->Copy(source, from, destination, to, filter >= D3DTEXF_LINEAR);
    return S_OK;
}

} // namespace platform
