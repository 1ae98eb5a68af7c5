#pragma once

#include "battle/gameid.h"
#include "camp/captions.h"
#include "camp/status_viewer.h"
#include "core/nodes/advancer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace pellmar::camp {

/// What a counter counts: the party's money, one item it carries, or a tally kept by the script.
namespace counter_kind {
inline constexpr std::int32_t money = 0;
inline constexpr std::int32_t item = 1;
inline constexpr std::int32_t script_tally = 2;
} // namespace counter_kind

/// The item that a counter of kind `item` counts.
inline constexpr std::int32_t counted_item_id = 0x08000001;
/// The race value that stands for the party's own youkon.
inline constexpr gameid::RACE_ID party_youkon_target = -2;

/// The party's means in the captions. The base shows nothing and ignores changes; it draws no
/// frame of its own.
class money_viewer_t : public base_status_viewer_t {
public:
    money_viewer_t(const std::shared_ptr<base_viewer_t>& self, system_t& system,
                   std::int32_t kind);

    /// What the counter counts now.
    std::int32_t amount() const;
    virtual void set_amount(std::int32_t value);
    /// Shows `delta` as the pending change while the token lives.
    virtual std::shared_ptr<void> preview(std::int32_t delta);
    virtual void refresh();

    const std::int32_t kind;
};

/// The amount of `kind`, and its writing; kinds other than 0 to 2 read 0 and write nothing.
std::int32_t counter_amount(std::int32_t kind);
void set_counter_amount(std::int32_t kind, std::int32_t value);

/// One caption line written once: the money.
class static_money_viewer_t : public money_viewer_t {
public:
    static_money_viewer_t(const std::shared_ptr<static_money_viewer_t>& self, system_t& system);
};

/// One caption line written once: the money and the youkon.
class static_youkon_viewer_t : public money_viewer_t {
public:
    static_youkon_viewer_t(const std::shared_ptr<static_youkon_viewer_t>& self,
                           system_t& system);
};

/// Three rows: the amount, the change under preview and the amount after it.
class dynamic_money_viewer_t : public money_viewer_t, public advancer::node_t {
public:
    struct money_t {
        std::int32_t serial = 0;
        std::int32_t delta = 0;
    };

    dynamic_money_viewer_t(const std::shared_ptr<dynamic_money_viewer_t>& self, system_t& system,
                           std::int32_t kind, bool refresh_now = true);

    void set_amount(std::int32_t value) override;
    std::shared_ptr<void> preview(std::int32_t delta) override;
    void refresh() override;
    virtual void rebuild();
    void advance(const advancer::state_t& state) override;

    caption_map_t rows;
    std::vector<std::shared_ptr<void>> caption_tokens;
    std::int32_t shown_serial = 0;
    std::deque<std::weak_ptr<money_t>> pending; ///< Newest at the back.
};

/// The money counter with the youkon of a target beside it while a youkon menu selects one.
class dynamic_youkon_viewer_t : public dynamic_money_viewer_t {
public:
    struct modify_t {
        std::int32_t delta = 0;
        std::shared_ptr<gameid::RACE_ID> race; ///< The target it belongs to.
    };

    dynamic_youkon_viewer_t(const std::shared_ptr<dynamic_youkon_viewer_t>& self,
                            system_t& system);

    std::shared_ptr<modify_t> preview_youkon(std::int32_t delta);
    std::shared_ptr<modify_t> preview_modify(std::shared_ptr<modify_t> change);
    std::shared_ptr<gameid::RACE_ID> select_target(std::shared_ptr<gameid::RACE_ID> target,
                                                   bool refresh_now);

    void rebuild() override;
    void advance(const advancer::state_t& state) override;

    std::deque<std::weak_ptr<modify_t>> pending_youkon; ///< Newest at the front.
    std::deque<std::weak_ptr<gameid::RACE_ID>> targets;  ///< Newest at the front.
    bool change_shown = false;
    std::weak_ptr<modify_t> shown_change;
    bool target_shown = false;
    std::weak_ptr<gameid::RACE_ID> shown_target;
};

std::shared_ptr<money_viewer_t> make_static_money_viewer(system_t& system);
std::shared_ptr<money_viewer_t> make_static_youkon_viewer(system_t& system);
std::shared_ptr<money_viewer_t> make_dynamic_money_viewer(system_t& system, std::int32_t kind);
std::shared_ptr<money_viewer_t> make_dynamic_youkon_viewer(system_t& system);

} // namespace pellmar::camp
