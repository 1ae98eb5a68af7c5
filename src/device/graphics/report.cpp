#include "device/graphics/report.h"

#include "corex/format.h"
#include "corex/hresult_text.h"
#include "corex/log.h"
#include "device/graphics/application.h"
#include "platform/gfx/context.h"

#include <algorithm>

namespace {

struct FormatInfo {
    D3DFORMAT format;
    const char* name;
    int bits;
};

constexpr FormatInfo kFormats[] = {
    {D3DFMT_R8G8B8, "R8G8B8", 24},
    {D3DFMT_A8R8G8B8, "A8R8G8B8", 32},
    {D3DFMT_X8R8G8B8, "X8R8G8B8", 32},
    {D3DFMT_R5G6B5, "R5G6B5", 16},
    {D3DFMT_X1R5G5B5, "X1R5G5B5", 16},
    {D3DFMT_A1R5G5B5, "A1R5G5B5", 16},
    {D3DFMT_A4R4G4B4, "A4R4G4B4", 16},
    {D3DFMT_R3G3B2, "R3G3B2", 8},
    {D3DFMT_A8, "A8", 8},
    {D3DFMT_A8R3G3B2, "A8R3G3B2", 16},
    {D3DFMT_X4R4G4B4, "X4R4G4B4", 16},
    {D3DFMT_A2B10G10R10, "A2B10G10R10", 32},
    {D3DFMT_A8B8G8R8, "A8B8G8R8", 32},
    {D3DFMT_X8B8G8R8, "X8B8G8R8", 32},
    {D3DFMT_G16R16, "G16R16", 32},
    {D3DFMT_A2R10G10B10, "A2R10G10B10", 32},
    {D3DFMT_A16B16G16R16, "A16B16G16R16", 64},
    {D3DFMT_A8P8, "A8P8", 16},
    {D3DFMT_P8, "P8", 8},
    {D3DFMT_L8, "L8", 8},
    {D3DFMT_A8L8, "A8L8", 16},
    {D3DFMT_A4L4, "A4L4", 8},
    {D3DFMT_V8U8, "V8U8", 16},
    {D3DFMT_L6V5U5, "L6V5U5", 16},
    {D3DFMT_X8L8V8U8, "X8L8V8U8", 32},
    {D3DFMT_Q8W8V8U8, "Q8W8V8U8", 32},
    {D3DFMT_V16U16, "V16U16", 32},
    {D3DFMT_A2W10V10U10, "A2W10V10U10", 32},
    {D3DFMT_D16_LOCKABLE, "D16_LOCKABLE", 16},
    {D3DFMT_D32, "D32", 32},
    {D3DFMT_D15S1, "D15S1", 16},
    {D3DFMT_D24S8, "D24S8", 32},
    {D3DFMT_D24X8, "D24X8", 32},
    {D3DFMT_D24X4S4, "D24X4S4", 32},
    {D3DFMT_D16, "D16", 16},
    {D3DFMT_L16, "L16", 16},
    {D3DFMT_D32F_LOCKABLE, "D32F_LOCKABLE", 32},
    {D3DFMT_D24FS8, "D24FS8", 32},
    {D3DFMT_VERTEXDATA, "VERTEXDATA", 0},
    {D3DFMT_INDEX16, "INDEX16", 16},
    {D3DFMT_INDEX32, "INDEX32", 32},
    {D3DFMT_Q16W16V16U16, "Q16W16V16U16", 64},
    {D3DFMT_R16F, "R16F", 16},
    {D3DFMT_G16R16F, "G16R16F", 32},
    {D3DFMT_A16B16G16R16F, "A16B16G16R16F", 64},
    {D3DFMT_R32F, "R32F", 32},
    {D3DFMT_G32R32F, "G32R32F", 64},
    {D3DFMT_A32B32G32R32F, "A32B32G32R32F", 128},
    {D3DFMT_CxV8U8, "CxV8U8", 16},
    {D3DFMT_MULTI2_ARGB8, "MULTI2_ARGB8", 0},
    {D3DFMT_DXT1, "DXT1", 0},
    {D3DFMT_DXT2, "DXT2", 0},
    {D3DFMT_DXT3, "DXT3", 0},
    {D3DFMT_DXT4, "DXT4", 0},
    {D3DFMT_DXT5, "DXT5", 0},
    {D3DFMT_YUY2, "YUY2", 0},
    {D3DFMT_UYVY, "UYVY", 0},
    {D3DFMT_G8R8_G8B8, "G8R8_G8B8", 32},
    {D3DFMT_R8G8_B8G8, "R8G8_B8G8", 32},
};

int BitsOf(D3DFORMAT format)
{
    int bits = 0;
    D3DFormatName(format, &bits);
    return bits;
}

const char* DeviceTypeName(D3DDEVTYPE type)
{
    switch (type) {
    case D3DDEVTYPE_HAL: return "HAL";
    case D3DDEVTYPE_REF: return "REF";
    case D3DDEVTYPE_NULLREF: return "NULLREF";
    }
    return "Unknown";
}

void ReportDesktop(const D3DDISPLAYMODE& mode)
{
    debug_printf(mode.RefreshRate != 0 ? u"Desktop: %dx%dx%d(%dHz)" : u"Desktop: %dx%dx%d",
                 mode.Width, mode.Height, BitsOf(mode.Format), mode.RefreshRate);
}

void ReportSurface(std::u16string_view format, const platform::Surface* surface)
{
    if (surface)
        debug_printf(format, surface->width(), surface->height(), D3DFormatName(surface->format()));
}

} // namespace

const char* D3DFormatName(D3DFORMAT format, int* bits)
{
    const auto* found = std::ranges::find(kFormats, format, &FormatInfo::format);
    const bool known = found != std::end(kFormats);
    if (bits)
        *bits = known ? found->bits : 0;
    return known ? found->name : "Unknown";
}

void D3D_DispInfo()
{
    const std::lock_guard lock(GraphicsLock());
    const platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return;
    const auto available = device->GetAvailableTextureMem();
    const std::string free = available ? FormatByteSize(*available) : "Unknown";
    debug_printf(u"\r\n%-24s: %s", "AvailableTextureMem", free);
    debug_printf(u"%-24s: %s(free: %s)", "Texture Memory",
                 FormatByteSize(device->GetUsedTextureMem() + available.value_or(0)), free);
}

void D3DApp::ReportAdapter()
{
    const D3DApplication* holder = D3DApplication::Get();
    if (!holder)
        return;
    const D3DCAPS9& caps = holder->caps;
    debug_printf(u"Display Driver Name: %s", holder->adapterIdentifier.Description);
    debug_printf(u"Driver File Name: %s", holder->adapterIdentifier.Driver);
    debug_printf(u"Driver Version: %s", holder->adapterIdentifier.DriverVersion);
    debug_printf(u"Device Type: %s", DeviceTypeName(holder->deviceType));
    debug_printf(u"Behavior: %s",
                 holder->deviceType == D3DDEVTYPE_HAL ? "Hardware vp" : "Software vp");
    debug_printf(u"Pixel Shader: %d.%d", caps.ShaderVersionMajor, caps.ShaderVersionMinor);
    debug_printf(u"Vertex Shader: %d.%d", caps.ShaderVersionMajor, caps.ShaderVersionMinor);
    LogPrint(u"Backend: OpenGL");
    ReportDesktop(holder->context.DisplayMode());
}

void D3DApp::ReportDisplayMode()
{
    const platform::GraphicsDevice* device = GetDevice();
    if (!device)
        return;
    const D3DPRESENT_PARAMETERS& parameters = D3DApplication::Get()->presentParameters;
    const D3DDISPLAYMODE screen = D3DApplication::Get()->context.DisplayMode();
    debug_printf(parameters.Windowed ? u"\r\nChanged windowed mode: %dx%dx%d:%dHz"
                                     : u"\r\nChanged fullscreen mode: %dx%dx%d:%dHz",
                 parameters.BackBufferWidth, parameters.BackBufferHeight, BitsOf(screen.Format),
                 screen.RefreshRate);
    ReportSurface(u"Back Buffer:  %dx%d(%s)", device->GetRenderTarget().get());
    if (parameters.EnableAutoDepthStencil)
        ReportSurface(u"Depth Buffer: %dx%d(%s)", device->GetDepthStencilSurface().get());
}

HRESULT LogDeviceFailure(const char* operation, HRESULT result)
{
    return log_if_failed(operation, result);
}

HRESULT LogObjectFailure(std::u16string_view name, HRESULT result, std::u16string_view unnamed)
{
    if (FAILED(result))
        debug_printf(u"%S: %S \"%s\"", "", GetHResultText(result), name.empty() ? unnamed : name);
    return result;
}
