#include "device/input/input_startup.h"

#include "corex/log.h"
#include "corex/registry.h"
#include "device/input/di_application.h"
#include "platform/host/host.h"

namespace {

constexpr std::u16string_view section = u"main";

HRESULT open_pad(const PadIdentity& identity)
{
    switch (identity.kind) {
    case PadIdentity::Kind::xinput: return DIApplication::SetPadDevice(nullptr, identity.port);
    case PadIdentity::Kind::direct_input:
        return DIApplication::SetPadDevice(&identity.guid, DIApplication::any_user);
    case PadIdentity::Kind::unusable:
        return DIApplication::SetPadDevice(nullptr, DIApplication::any_user);
    case PadIdentity::Kind::automatic: break;
    }
    // With no pad in sight, watch the first port: one plugged in later then just works.
    const HRESULT result = DIApplication::SetPadDevice(nullptr, DIApplication::any_user);
    return result == S_OK ? result : DIApplication::SetPadDevice(nullptr, 0);
}

} // namespace

PadSettings ReadPadSettings()
{
    return {.enabled = RegReadInt(section, u"PadEnable").value_or(1) != 0,
            .state = RegReadInt(section, u"PadState").value_or(0) != 0};
}

PadIdentity ReadPadIdentity(bool state)
{
    PadIdentity identity;
    if (!state)
        return identity;
    if (RegReadValue(section, u"PadIdentity", identity.port))
        identity.kind = PadIdentity::Kind::xinput;
    else if (RegReadValue(section, u"PadIdentity", identity.guid))
        identity.kind = PadIdentity::Kind::direct_input;
    else
        identity.kind = PadIdentity::Kind::unusable;
    return identity;
}

bool StartInput()
{
    DIApplication::Initialize();
    DIApplication::SetMouseDevice();
    DIApplication::SetKeyboardDevice();
    const platform::KeyRepeat repeat = platform::host().key_repeat();
    DIApplication::instance()->repeatRate = {repeat.delay, repeat.interval};

    const PadSettings settings = ReadPadSettings();
    const PadIdentity identity = ReadPadIdentity(settings.state);
    const bool pad_available = settings.enabled && SUCCEEDED(open_pad(identity));

    debug_printf_narrow("Mouse: %s", "RawInput");
    debug_printf_narrow("Keyboard: %s", "RawInput");
    DIApplication::ReportPadDevice();
    return pad_available;
}
