#include "device/graphics/surface.h"

#include "device/graphics/application.h"
#include "device/graphics/live_list.h"
#include "device/graphics/report.h"

namespace {

HRESULT CreateSurface(std::shared_ptr<D3DSurface>& out, std::uint32_t width, std::uint32_t height,
                      D3DFORMAT format, bool forDepth)
{
    out.reset();
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    auto surface = device->CreateTexture(width, height, format);
    if (!surface || surface->isDepth() != forDepth)
        return D3DERR_INVALIDCALL;
    out = std::make_shared<D3DSurface>();
    out->surface = std::move(surface);
    return S_OK;
}

} // namespace

D3DSurface::D3DSurface()
{
    LiveList<D3DSurface>::Add(this);
}

D3DSurface::~D3DSurface()
{
    LiveList<D3DSurface>::Remove(this);
}

HRESULT D3DSurface::CreateRenderTarget(std::shared_ptr<D3DSurface>& out, std::uint32_t width,
                                       std::uint32_t height, D3DFORMAT format)
{
    return LogDeviceFailure("D3DSurface::CreateRenderTarget",
                            CreateSurface(out, width, height, format, false));
}

HRESULT D3DSurface::CreateDepthStencilSurface(std::shared_ptr<D3DSurface>& out, std::uint32_t width,
                                              std::uint32_t height, D3DFORMAT format)
{
    return LogDeviceFailure("D3DSurface::CreateDepthStencilSurface",
                            CreateSurface(out, width, height, format, true));
}

void D3DSurface::ReleaseAll()
{
    const std::lock_guard lock(GraphicsLock());
    for (D3DSurface* living : LiveList<D3DSurface>::All())
        living->surface.reset();
}
