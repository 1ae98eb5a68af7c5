#include "support/corex/virtual_machine.h"

#include "corex/random.h"
#include "platform/settings_store.h"
#include "platform/timers.h"

namespace support {

virtual_machine_t::virtual_machine_t(std::uint64_t seed)
    : clock_(std::make_shared<platform::virtual_clock_t>(seed)),
      previous_folders_(platform::user_folders())
{
    platform::install_clock(clock_);
    platform::install_settings_store(nullptr);
    platform::set_user_folders(platform::user_folders_under(folder_.path()));
    ReseedRandomSources();
}

virtual_machine_t::~virtual_machine_t()
{
    platform::set_user_folders(previous_folders_);
    platform::install_settings_store(nullptr);
    platform::install_clock(nullptr);
}

void virtual_machine_t::advance(double seconds)
{
    clock_->advance(seconds);
    platform::run_due_timers();
}

} // namespace support
