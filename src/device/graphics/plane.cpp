// The life of planes, and how they get their picture.

#include "device/graphics/plane.h"

#include "corex/files/game_path.h"
#include "device/graphics/application.h"
#include "device/graphics/live_list.h"
#include "device/graphics/report.h"
#include "device/graphics/screen_quad.h"

#include <algorithm>
#include <utility>

namespace {

RECTF UsedPart(const D3DTexture& texture)
{
    if (!texture.texture)
        return {};
    return {0.0f, 0.0f, static_cast<float>(texture.usedWidth) / texture.textureWidth,
            static_cast<float>(texture.usedHeight) / texture.textureHeight};
}

D3DPlane* FirstPendingUpdate()
{
    const auto& planes = LiveList<D3DPlane>::All();
    const auto found = std::ranges::find_if(
        planes, [](const D3DPlane* plane) { return plane->flags & D3DPlane::kUpdatePending; });
    return found == planes.end() ? nullptr : *found;
}

} // namespace

D3DPlane::D3DPlane()
{
    LiveList<D3DPlane>::Add(this);
}

D3DPlane::~D3DPlane()
{
    LiveList<D3DPlane>::Remove(this);
}

HRESULT D3DPlane::CreateFromFile(std::u16string_view path, std::shared_ptr<D3DPlane>& out,
                                 bool textureMode, std::uint32_t loadFlags, D3DFORMAT format)
{
    out = std::make_shared<D3DPlane>();
    return textureMode ? out->LoadTexture(path, loadFlags, format)
                       : out->LoadSurfaceFile(path, format);
}

HRESULT D3DPlane::CreateFromTexture(std::shared_ptr<D3DTexture> texture,
                                    std::shared_ptr<D3DPlane>& out, const RECT* rect)
{
    out = std::make_shared<D3DPlane>();
    if (!texture || !texture->texture)
        return E_INVALIDARG;

    const RECTF part = ToRectF(rect ? *rect : texture->texture->bounds());
    const RECTF uv{part.left / texture->textureWidth, part.top / texture->textureHeight,
                   part.right / texture->textureWidth, part.bottom / texture->textureHeight};
    out->texture = std::move(texture);
    out->flags |= kSharedTexture;
    return out->CreateQuad(part.right - part.left, part.bottom - part.top, uv);
}

void D3DPlane::UpdateAll(double timeStep)
{
    const std::lock_guard lock(GraphicsLock());
    for (D3DPlane* plane : LiveList<D3DPlane>::All()) {
        if (plane->updateCallback)
            plane->flags |= kUpdatePending;
    }
    // A callback may change the list, so the search starts again after each one.
    while (D3DPlane* plane = FirstPendingUpdate()) {
        plane->flags &= ~kUpdatePending;
        plane->InvokeUpdate(timeStep);
    }
}

void D3DPlane::DrawOverlays()
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return;
    const std::lock_guard lock(GraphicsLock());
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (D3DPlane* plane : LiveList<D3DPlane>::All()) {
        if (plane->flags & kOverlay)
            plane->Render(true);
    }
}

void D3DPlane::ReleaseAll()
{
    const std::lock_guard lock(GraphicsLock());
    for (D3DPlane* plane : LiveList<D3DPlane>::All()) {
        plane->ReleasePicture();
        plane->ReleaseSurface();
    }
}

HRESULT D3DPlane::LoadTexture(std::u16string_view path, std::uint32_t loadFlags, D3DFORMAT format)
{
    const std::u16string file(path); // The caller's text may belong to the texture that goes now.
    ReleasePicture();
    ReleaseSurface();
    const HRESULT result =
        D3DTexture::LoadFile(file, texture, loadFlags & D3DTexture::kLoadUnshared, format);
    if (FAILED(result))
        return LogObjectFailure(file, result, kMissingPath);

    if (name.empty())
        name = path_file_name(file);
    flags = (flags & ~kMirrored) | (loadFlags & kMirrored);
    width = texture->usedWidth;
    height = texture->usedHeight;
    return CreateQuad(width, height, UsedPart(*texture));
}

HRESULT D3DPlane::CreateTexture(std::uint32_t textureWidth, std::uint32_t textureHeight,
                                D3DFORMAT format, bool keepSize)
{
    ReleasePicture();
    ReleaseSurface();
    const HRESULT result = D3DTexture::CreateNew(texture, textureWidth, textureHeight, format);
    if (FAILED(result))
        return LogDeviceFailure("D3DPlane::CreateTexture", result);

    flags |= kOwnTexture;
    if (keepSize) {
        width = texture->usedWidth;
        height = texture->usedHeight;
    }
    return CreateQuad(textureWidth, textureHeight, UsedPart(*texture));
}

HRESULT D3DPlane::LoadSurfaceFile(std::u16string_view path, D3DFORMAT format)
{
    const ImageData data = ReadImageData(path, false);
    if (data.empty())
        return E_FAIL;

    const auto picture = data.Decode();
    HRESULT result = picture ? S_OK : D3DXERR_INVALIDDATA;
    if (picture && !surface)
        result = CreateSurface(picture->width, picture->height, TextureFormatFor(*picture, format),
                               path);
    if (SUCCEEDED(result))
        result = surface->Write(*picture);

    if (FAILED(result))
        ReleaseSurface();
    else if (name.empty())
        name = path_file_name(path);
    return LogObjectFailure(path, result, kMissingPath);
}

HRESULT D3DPlane::CreateSurface(std::uint32_t surfaceWidth, std::uint32_t surfaceHeight,
                                D3DFORMAT format, std::u16string_view errorName)
{
    ReleaseSurface();
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    surface = device ? device->CreateTexture(surfaceWidth, surfaceHeight, format) : nullptr;
    if (!surface)
        return LogObjectFailure(errorName, device ? D3DERR_INVALIDCALL : E_FAIL, kMissingPath);

    ReleasePicture();
    flags |= kSurfaceMode;
    width = surfaceWidth;
    height = surfaceHeight;
    return S_OK;
}

HRESULT D3DPlane::InvokeUpdate(double timeStep)
{
    if (!updateCallback)
        return S_OK;
    // The callback may drop the plane, or replace itself.
    const std::shared_ptr<D3DPlane> keptAlive = weak_from_this().lock();
    const std::u16string ownName = name;
    const auto callback = updateCallback;
    return callback(*this, timeStep) ? S_OK : LogObjectFailure(ownName, E_FAIL);
}

void D3DPlane::ReleasePicture()
{
    texture.reset();
    flags &= ~kSharedTexture;
    ReleaseVB();
}

void D3DPlane::ReleaseSurface()
{
    surface.reset();
    flags &= ~kSurfaceMode;
}

HRESULT D3DPlane::CreateQuad(float quadWidth, float quadHeight, RECTF uv)
{
    if (flags & kMirrored)
        std::swap(uv.left, uv.right);
    const auto quad = MakeScreenQuad({0.0f, 0.0f, quadWidth, quadHeight}, uv, 0xFFFFFFFF);
    return CreateVB(D3DPT_TRIANGLESTRIP, pellmar::graphic::screen_vertex_t::fvf, quad.data(),
                    quad.size());
}
