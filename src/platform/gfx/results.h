#pragma once

#include "platform/basic_types.h"

inline constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = make_hresult(0x8876017C);
inline constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = make_hresult(0x88760818);
inline constexpr HRESULT D3DERR_DRIVERINTERNALERROR = make_hresult(0x88760827);
inline constexpr HRESULT D3DERR_NOTFOUND = make_hresult(0x88760866);
inline constexpr HRESULT D3DERR_MOREDATA = make_hresult(0x88760867);
inline constexpr HRESULT D3DERR_DEVICELOST = make_hresult(0x88760868);
inline constexpr HRESULT D3DERR_NOTAVAILABLE = make_hresult(0x8876086A);
inline constexpr HRESULT D3DERR_INVALIDCALL = make_hresult(0x8876086C);
inline constexpr HRESULT D3DXERR_INVALIDDATA = make_hresult(0x88760B59);
