#pragma once

#include "platform/host/headless_host.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/device/input_rig.h"

namespace support {

/// The scenario engine on a headless host, without a device: it lays text out and takes input.
class story_rig_t {
public:
    story_rig_t();
    story_rig_t(const story_rig_t&) = delete;
    story_rig_t& operator=(const story_rig_t&) = delete;
    ~story_rig_t();

    /// Takes the input of a frame and runs the engine for it.
    void frame(double seconds = 1.0 / 60.0);
    void frames(int count, double seconds = 1.0 / 60.0);
    /// A press and a release of the left button, a frame each.
    void click();
    void press_key(int key);
    bool waiting() const;

    virtual_machine_t machine;
    platform::HeadlessHost host;
    input_rig_t input{host};
    log_capture_t log;
};

} // namespace support
