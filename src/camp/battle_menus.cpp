#include "camp/battle_menus.h"

#include "battle/driver/camp_menus.h"
#include "camp/facilities.h"
#include "camp/system.h"

namespace pellmar::camp {

namespace {

class battle_menus_t final : public battle::camp_menus_t {
public:
    std::shared_ptr<const void> make_shortcut(const std::shared_ptr<io_t>& io, std::int32_t kind,
                                              std::int32_t index) override
    {
        return open_from_battle(io, kind, index);
    }
};

} // namespace

void connect_battle_menus()
{
    static battle_menus_t menus;
    battle::set_camp_menus(&menus);
}

} // namespace pellmar::camp
