#include "device/graphics/application.h"

#include "device/font/font.h"
#include "device/graphics/defaults.h"
#include "device/graphics/effect.h"
#include "device/graphics/image_cache.h"
#include "device/graphics/plane.h"
#include "device/graphics/report.h"
#include "device/graphics/surface.h"
#include "device/graphics/texture.h"
#include "device/model/object.h"
#include "platform/gfx/context.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

struct D3DDeviceHandler {
    D3DApp::DeviceHandlerCallback callback;
    void* context;

    bool operator==(const D3DDeviceHandler&) const = default;
};

/// Owned from Create to Destroy. It is not torn down at exit, when its context may be gone.
D3DApplication* holder = nullptr;

/// Never destroyed, so that an object with static storage can still remove its handler.
std::vector<D3DDeviceHandler>& Handlers()
{
    static auto& handlers = *new std::vector<D3DDeviceHandler>;
    return handlers;
}

/// A handler that an earlier one removes is not called: its context may be gone.
void TellHandlers(int phase, bool success)
{
    const std::vector<D3DDeviceHandler> handlers = Handlers();
    for (const D3DDeviceHandler& handler : handlers) {
        if (std::ranges::find(Handlers(), handler) != Handlers().end())
            handler.callback(phase, success, handler.context);
    }
}

void ReleaseDeviceObjects()
{
    D3DFont::ReleaseAll();
    D3DObject::ShutdownAll();
    D3DEffect::ReleaseAll();
    D3DSurface::ReleaseAll();
    D3DPlane::ReleaseAll();
    D3DTexture::ReleaseAll();
}

HRESULT CreateDevice(const D3DPRESENT_PARAMETERS* parameters)
{
    if (!holder)
        return E_FAIL;
    if (parameters)
        holder->presentParameters = *parameters;
    if (holder->device)
        ReleaseDeviceObjects();
    holder->device.reset();

    if (const HRESULT result = D3DApp::QueryDeviceCaps(); FAILED(result))
        return result;
    return platform::GraphicsDevice::Create(holder->context, holder->presentParameters,
                                            holder->device);
}

} // namespace

std::recursive_mutex& GraphicsLock()
{
    static std::recursive_mutex lock;
    return lock;
}

D3DApplication::D3DApplication(platform::GraphicsContext& context) : context(context) {}

bool D3DApplication::Create(platform::GraphicsContext& context)
{
    Destroy();
    holder = new D3DApplication(context);
    if (FAILED(D3DApp::QueryDeviceCaps()))
        Destroy();
    return holder != nullptr;
}

void D3DApplication::Destroy()
{
    const std::lock_guard lock(GraphicsLock());
    if (!holder)
        return;
    ReleaseDeviceObjects();
    ClearResourceList();
    delete std::exchange(holder, nullptr);
}

D3DApplication* D3DApplication::Get()
{
    return holder;
}

HRESULT D3DApplication::Reset(const D3DPRESENT_PARAMETERS* parameters)
{
    constexpr const char* kOperation = "D3DApplication::Reset";
    const std::lock_guard lock(GraphicsLock());
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    if (device->TestCooperativeLevel() == D3DERR_DEVICELOST)
        return LogDeviceFailure(kOperation, D3DERR_DEVICELOST);

    TellHandlers(D3DApp::kBeforeReset, false);
    D3DPRESENT_PARAMETERS wanted = parameters ? *parameters : holder->presentParameters;
    const HRESULT result = LogDeviceFailure(kOperation, device->Reset(wanted));
    if (SUCCEEDED(result)) {
        holder->presentParameters = wanted;
        holder->viewport = device->GetViewport();
        D3DApp::ReportDisplayMode();
    }
    TellHandlers(D3DApp::kAfterReset, SUCCEEDED(result));
    return result;
}

HRESULT D3DApplication::Present()
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    return LogDeviceFailure("D3DApplication::Present", device ? device->Present() : E_FAIL);
}

platform::GraphicsDevice* D3DApp::GetDevice()
{
    return holder ? holder->device.get() : nullptr;
}

platform::GraphicsDevice& D3DApp::Device()
{
    assert(GetDevice());
    return *holder->device;
}

HRESULT D3DApp::QueryDeviceCaps()
{
    if (!holder)
        return E_FAIL;
    holder->supportFlags = 0;
    if (!platform::QueryAdapter(holder->context, holder->caps, holder->adapterIdentifier))
        return LogDeviceFailure("", D3DERR_NOTAVAILABLE);
    holder->deviceType = holder->caps.DeviceType;
    // Full screen is a borderless window, so it works wherever a window does.
    holder->supportFlags = D3DApplication::kSupportsFullScreen | D3DApplication::kSupportsWindow;
    return S_OK;
}

HRESULT D3DApp::SetDevice(const D3DPRESENT_PARAMETERS* parameters)
{
    if (const HRESULT result = CreateDevice(parameters); FAILED(result))
        return LogDeviceFailure("D3DApp::SetDevice", result);
    ReportAdapter();
    holder->viewport = Device().GetViewport();
    ReportDisplayMode();
    return S_OK;
}

HRESULT D3DApp::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DXMATRIX& matrix)
{
    if (!GetDevice())
        return E_FAIL;
    if (type == D3DTS_WORLD)
        holder->world = matrix;
    else if (type == D3DTS_VIEW)
        holder->view = matrix;
    else if (type == D3DTS_PROJECTION)
        holder->projection = matrix;
    return Device().SetTransform(type, matrix);
}

HRESULT D3DApp::SetViewport(const D3DVIEWPORT9& viewport)
{
    if (!GetDevice())
        return E_FAIL;
    holder->viewport = viewport;
    return Device().SetViewport(viewport);
}

HRESULT D3DApp::SetPerspective(float fieldOfView, float aspect, float nearZ, float farZ)
{
    if (!GetDevice())
        return E_FAIL;
    holder->fieldOfView = fieldOfView;
    holder->aspect = aspect;
    holder->nearZ = nearZ;
    holder->farZ = farZ;
    return SetTransform(D3DTS_PROJECTION, _FLDPERS{fieldOfView, aspect, nearZ, farZ}.matrix());
}

HRESULT D3DApp::SetView(const D3DXVECTOR3& eye, const D3DXVECTOR3& lookAt, const D3DXVECTOR3& up)
{
    if (!GetDevice())
        return E_FAIL;
    holder->eye = eye;
    holder->lookAt = lookAt;
    holder->up = up;
    holder->viewDirection = D3DXVec3Normalize(lookAt - eye);
    return SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH(eye, lookAt, up));
}

void D3DApp::AddDeviceHandler(DeviceHandlerCallback callback, void* context)
{
    Handlers().push_back({callback, context});
}

bool D3DApp::RemoveDeviceHandler(DeviceHandlerCallback callback, void* context)
{
    const auto found = std::ranges::find(Handlers(), D3DDeviceHandler{callback, context});
    if (found == Handlers().end())
        return false;
    Handlers().erase(found);
    return true;
}

HRESULT D3D_SetRenderTarget(const D3DTexture* texture)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    const HRESULT result =
        device->SetRenderTarget(texture ? texture->texture : device->GetBackBuffer());
    holder->viewport = device->GetViewport();
    return LogDeviceFailure("D3D_SetRenderTarget", result);
}

HRESULT D3D_SetTexture(std::uint32_t stage, const D3DTexture* texture)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return E_FAIL;
    const HRESULT result =
        texture ? device->SetTexture(stage, texture->texture) : device->SetTexture(stage, nullptr);
    return LogDeviceFailure("D3D_SetTexture", result);
}
