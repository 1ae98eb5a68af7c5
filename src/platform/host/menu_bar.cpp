#include "platform/host/menu_bar.h"

namespace platform {
namespace {

MenuItem* find_in(std::vector<MenuItem>& items, int command)
{
    for (MenuItem& item : items) {
        if (item.command == command)
            return &item;
        if (MenuItem* found = find_in(item.children, command))
            return found;
    }
    return nullptr;
}

} // namespace

MenuItem* MenuBar::find(int command)
{
    return command == 0 ? nullptr : find_in(menus, command);
}

} // namespace platform
