#pragma once

#include "device/input/di_application.h"
#include "device/input/input_startup.h"
#include "platform/host/headless_host.h"

namespace support {

/// Starts input on a headless host and takes the place of its window procedure.
class input_rig_t {
public:
    explicit input_rig_t(platform::HeadlessHost& host) : host_(host)
    {
        host.set_window_procedure(DIApplication::HandleWindowMessage);
        StartInput();
    }
    input_rig_t(const input_rig_t&) = delete;
    input_rig_t& operator=(const input_rig_t&) = delete;
    ~input_rig_t() { DIApplication::Release(); }

    /// Delivers what the host was told, and takes the snapshot of a frame of that length.
    HRESULT frame(double seconds = 1.0 / 60.0)
    {
        host_.dispatch_messages();
        return DIApplication::Poll(seconds);
    }

private:
    platform::HeadlessHost& host_;
};

} // namespace support
