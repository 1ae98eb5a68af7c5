#pragma once

#include "camp/itemlike.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// The devil skills, and the repos skills.
std::unique_ptr<itemlike_plugin_t> make_devil_plugin(system_t& system);
std::unique_ptr<itemlike_plugin_t> make_repos_plugin(system_t& system);

} // namespace pellmar::camp
