#include "corex/unbuilt.h"

#include "corex/log.h"

#include <cstdlib>

void unbuilt(std::string_view name)
{
    LogEnabled = 1;
    SetLogMirror(MirrorLogToStandardError);
    debug_printf(u"error: %S is not built yet", name);
    std::abort();
}
