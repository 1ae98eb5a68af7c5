#pragma once

#include "corex/app_settings.h"
#include "platform/host/headless_host.h"
#include "platform/qt_application.h"
#include "platform/settings_store.h"
#include "support/corex/virtual_machine.h"

#include <gtest/gtest.h>

namespace support {

/// The settings dialog's world: a headless host, and settings stored in a file of the machine's
/// own that a restart reads again.
class settings_fixture_t : public testing::Test {
protected:
    settings_fixture_t()
    {
        platform::ensure_qt_application();
        open_store();
        AppSettings = {};
    }
    ~settings_fixture_t() override
    {
        platform::install_settings_store(nullptr);
        AppSettings = {};
    }

    /// The settings of a new run: a fresh store on the same file, read as start-up reads it.
    void restart()
    {
        open_store();
        AppSettings = {};
        AppSettings.load();
    }

    void open_store()
    {
        platform::install_settings_store(
            platform::open_settings_file(machine.folder() / "settings.ini"));
    }

    virtual_machine_t machine;
    platform::HeadlessHost host;
};

} // namespace support
