#include "corex/hresult_text.h"

#include "corex/log.h"

namespace {

struct result_text_t {
    std::uint32_t code;
    const char* text;
};

constexpr result_text_t result_texts[] = {
    {0x00000000, "The operation completed successfully."},
    {0x80004001, "Not implemented"},
    {0x80004002, "No such interface supported"},
    {0x80004003, "Invalid pointer"},
    {0x80004004, "Operation aborted"},
    {0x80004005, "Unspecified error"},
    {0x8000FFFF, "Unexpected failure"},
    {0x80040154, "DIERR_DEVICENOTREG"},
    {0x80070002, "The file was not found."},
    {0x80070003, "The path was not found."},
    {0x80070005, "Access is denied."},
    {0x8007000D, "The data is invalid."},
    {0x8007000E, "There is not enough memory."},
    {0x80070057, "The parameter is incorrect."},
    {0x8007007A, "The buffer is too small."},
    {0x8007054F, "An internal error occurred."},
    {0x8876017C, "D3DERR_OUTOFVIDEOMEMORY"},
    {0x8876021C, "D3DERR_WASSTILLDRAWING"},
    {0x88760818, "D3DERR_WRONGTEXTUREFORMAT"},
    {0x88760827, "D3DERR_DRIVERINTERNALERROR"},
    {0x88760866, "D3DERR_NOTFOUND"},
    {0x88760867, "D3DERR_MOREDATA"},
    {0x88760868, "D3DERR_DEVICELOST"},
    {0x88760869, "D3DERR_DEVICENOTRESET"},
    {0x8876086A, "D3DERR_NOTAVAILABLE"},
    {0x8876086B, "D3DERR_INVALIDDEVICE"},
    {0x8876086C, "D3DERR_INVALIDCALL"},
    {0x88760870, "D3DERR_DEVICEREMOVED"},
    {0x88760874, "D3DERR_DEVICEHUNG"},
    {0x88760B55, "D3DXERR_INVALIDMESH"},
    {0x88760B57, "D3DXERR_SKINNINGNOTSUPPORTED"},
    {0x88760B58, "D3DXERR_TOOMANYINFLUENCES"},
    {0x88760B59, "D3DXERR_INVALIDDATA"},
    {0x88760B5A, "D3DXERR_LOADEDMESHASNODATA"},
    {0x88780032, "DSERR_INVALIDCALL"},
    {0x88780064, "DSERR_BADFORMAT"},
    {0x88780078, "DSERR_NODRIVER"},
};

} // namespace

std::string GetHResultText(std::int32_t result)
{
    for (const auto& [code, text] : result_texts) {
        if (code == static_cast<std::uint32_t>(result))
            return text;
    }
    return format_text("Error (0x%08x)", result);
}

std::int32_t log_if_failed(const char* operation, std::int32_t result)
{
    if (result < 0)
        debug_printf_narrow("%s: %s", operation, GetHResultText(result));
    return result;
}
