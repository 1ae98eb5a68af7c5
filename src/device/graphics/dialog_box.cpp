#include "device/graphics/dialog_box.h"

namespace {

int openDialogs = 0;

} // namespace

void EnableDialogBox(bool enable)
{
    if (enable)
        ++openDialogs;
    else if (openDialogs > 0)
        --openDialogs;
}

bool IsDialogBoxEnabled()
{
    return openDialogs > 0;
}
