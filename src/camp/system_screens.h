#pragma once

namespace pellmar::camp {

/// The save and load screens, which the camp's load and save commands open. The program
/// installs them at start-up.
class system_screens_t {
public:
    virtual ~system_screens_t() = default;
    /// False when the screen did not open.
    virtual bool open_load() = 0;
    virtual bool open_save() = 0;
};

/// `screens` must live until it is replaced; with null neither screen opens.
void set_system_screens(system_screens_t* screens);
system_screens_t* system_screens();

} // namespace pellmar::camp
