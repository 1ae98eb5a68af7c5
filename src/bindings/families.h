#pragma once

#include "script/binder.h"

/// The script functions by family. Each family has a file, and a line in script_interface.cpp.
namespace bindings {

void bind_variables(script::Binder& bind);
void bind_random(script::Binder& bind);

} // namespace bindings
