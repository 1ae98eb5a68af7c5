// The seam through which the battle asks the camp for its menus.

#include "battle/driver/camp_menus.h"

namespace pellmar::battle {

namespace {

camp_menus_t* installed_menus = nullptr;

} // namespace

void set_camp_menus(camp_menus_t* menus)
{
    installed_menus = menus;
}

std::shared_ptr<const void> make_shortcut(const std::shared_ptr<camp::io_t>& io,
                                          std::int32_t kind, std::int32_t index)
{
    if (installed_menus == nullptr || io == nullptr)
        return {};
    return installed_menus->make_shortcut(io, kind, index);
}

} // namespace pellmar::battle
