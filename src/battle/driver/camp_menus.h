#pragma once

#include <cstdint>
#include <memory>

namespace pellmar::camp {
class io_t;
}

namespace pellmar::battle {

/// The menus that a battle opens but the camp makes: the battle menu and the shortcut facilities.
/// The camp installs its maker at start-up; until then no menu opens.
class camp_menus_t {
public:
    virtual ~camp_menus_t() = default;

    /// The facility of `kind` over `io`: kind 1 with index 0 is the battle menu, kind 10 with
    /// index n - 1 the shortcut of slot n. The player waits while the result lives; empty when
    /// none could be made.
    virtual std::shared_ptr<const void> make_shortcut(const std::shared_ptr<camp::io_t>& io,
                                                      std::int32_t kind, std::int32_t index) = 0;
};

/// `menus` must live until it is replaced; with null no menu opens.
void set_camp_menus(camp_menus_t* menus);

/// What the camp made for `io`, or empty while no maker is installed.
std::shared_ptr<const void> make_shortcut(const std::shared_ptr<camp::io_t>& io,
                                          std::int32_t kind, std::int32_t index);

/// The kinds of facility that the battle asks for.
inline constexpr std::int32_t battle_menu_kind = 1;
inline constexpr std::int32_t shortcut_kind = 10;

} // namespace pellmar::battle
