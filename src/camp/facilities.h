#pragma once

#include "camp/facility.h"
#include "core/nodes/draw.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace menu2 {
class bokeh_t;
}
namespace pellmar::info {
struct unitinf_t;
}

namespace pellmar::camp {

/// Colours of the command rows.
namespace command_colour {
inline constexpr std::uint32_t yellow = 0xFFFFFF00;
inline constexpr std::uint32_t white = 0xFFFFFFFF;
inline constexpr std::uint32_t grey = 0xFF808080;
} // namespace command_colour

/// The command texts, which are also what the command menu opens for each row.
namespace command {
inline constexpr text_id belongings = 34;
inline constexpr text_id items = 35;
inline constexpr text_id underfoot = 36;
inline constexpr text_id skills = 37;
inline constexpr text_id devil = 38;
inline constexpr text_id switch_player = 39;
inline constexpr text_id load = 40;
inline constexpr text_id save = 41;
inline constexpr text_id return_to_title = 42;
inline constexpr text_id leave = 43;
inline constexpr text_id refine = 44;
inline constexpr text_id sell = 45;
inline constexpr text_id buy = 46;
inline constexpr text_id entrust = 47;
inline constexpr text_id withdraw = 48;
inline constexpr text_id delivery = 49;
inline constexpr text_id shortcuts = 50;
inline constexpr text_id exchange = 53;
inline constexpr text_id buildup = 54;
inline constexpr text_id youkon = 56;
inline constexpr text_id repos = 60;
inline constexpr text_id youriki = 61;
inline constexpr text_id settings = 69;
inline constexpr text_id record = 75;
inline constexpr text_id appraise = 92;
inline constexpr text_id summon = 93;
inline constexpr text_id transfer = 94;
} // namespace command

/// The facilities that differ only in the counter they show.
class static_money_facilitator_t : public command_facilitator_t {
public:
    void counter_viewer(std::shared_ptr<money_viewer_t>& out, system_t& system) override;
};

class dynamic_money_facilitator_t : public command_facilitator_t {
public:
    void counter_viewer(std::shared_ptr<money_viewer_t>& out, system_t& system) override;

    std::int32_t counter_value = 0; ///< The counter's kind.
};

class static_youkon_facilitator_t : public command_facilitator_t {
public:
    void counter_viewer(std::shared_ptr<money_viewer_t>& out, system_t& system) override;
};

class dynamic_youkon_facilitator_t : public command_facilitator_t {
public:
    void counter_viewer(std::shared_ptr<money_viewer_t>& out, system_t& system) override;
};

/// A shop (mode 0) or an exchange (modes 1 and 2). "Result" tells the script whether the party
/// sold (2) and bought (1).
class shop_t : public dynamic_money_facilitator_t {
public:
    ~shop_t() override;
    void list_commands(io_t& io, bool can_switch, const adder_t& add) override;

    std::int32_t mode = 0;
    bool sold = false;   ///< The party bought.
    bool bought = false; ///< The party sold.
    std::vector<const info::unitinf_t*> goods;
    std::uint32_t extra_count = 0;
    std::shared_ptr<info::unitinf_t> extra_record; ///< A copy of the record of the extra goods.
};

/// "Result" is 1 when something was refined.
class refinery_t : public dynamic_money_facilitator_t {
public:
    ~refinery_t() override;
    void list_commands(io_t& io, bool can_switch, const adder_t& add) override;

    bool refined = false;
};

class storage_t : public static_money_facilitator_t {
public:
    void list_commands(io_t& io, bool can_switch, const adder_t& add) override;
};

class delivery_t : public static_money_facilitator_t {
public:
    void list_commands(io_t& io, bool can_switch, const adder_t& add) override;
};

/// A facility shown over a named background picture.
class has_bg_name_t {
public:
    wstring_t bg_name;
};

/// The valets' barn.
class barn_t : public dynamic_youkon_facilitator_t, public has_bg_name_t {
public:
    void list_commands(io_t& io, bool can_switch, const adder_t& add) override;
};

/// The camp itself, between expeditions or as the battle menu. Outside a battle it blurs the
/// screen behind its menus. Opened by a script, its load, save and settings exits end the visit
/// with a `result` that goes to "Result".
class camp_t : public draw::node_t,
               public static_youkon_facilitator_t,
               public std::enable_shared_from_this<camp_t> {
public:
    /// What a scripted visit asks its script to do next.
    enum : std::int32_t { result_none = 0, result_save = 1, result_load = 2, result_settings = 3 };

    camp_t();
    ~camp_t() override;

    void draw(const draw::context_t& context) override;
    void open(system_t& system) override;
    bool shows_balloon() const override { return false; }
    void list_commands(io_t& io, bool can_switch, const adder_t& add) override;
    const underfoot_t* lower_lists() const override;
    void clear_lower_lists() override { underfoot = {}; }

    bool backdrop_shown = false;
    std::shared_ptr<menu2::bokeh_t> backdrop;
    std::int32_t result = result_none;
    underfoot_t underfoot; ///< Kept by `list_commands` in a battle.
};

/// A shortcut used in a battle: the shortcut's item menu alone.
class shortcut_t : public facilitator_t {
public:
    void open(system_t& system) override;

    std::int32_t shortcut_param = 0;
};

/// `kind` 0 for a script's visit, 1 for the battle menu. Turns the frame style on.
std::shared_ptr<camp_t> make_camp(std::int32_t kind);
std::shared_ptr<shop_t> make_shop(std::int32_t mode, const std::vector<std::int32_t>& ids);
/// Starts the barn's visit; answers what `start_visit` answers.
bool make_barn(const wstring_t& name);

/// Fills the shop's goods from `ids`: list keys of its mode's table, item ids, and negative
/// numbers that offer the extra goods in `-id` pieces (shops only).
void build_goods(shop_t& shop, const std::vector<std::int32_t>& ids, std::int32_t mode);

/// A script's visit to the facility of `kind`: 1 the camp, 2 a shop of the lists `ids`, 3 the
/// refinery, 4 the storage, 5 the delivery counter, 6 an exchange of `ids`, 7 the barn over the
/// picture `name`. False for any other kind.
bool open_facility(std::int32_t kind, const std::vector<std::int32_t>& ids, const wstring_t& name);

/// The battle's entry: kind 1 the battle menu, kind 10 the shortcut `param`. Answers the new
/// visit's system, or empty.
std::shared_ptr<system_t> open_from_battle(const std::shared_ptr<io_t>& io, std::int32_t kind,
                                           std::int32_t param);

/// What a visit that a script opens works through: the running battle's answers, or else the
/// game data's, which show their captions in the camp's captions.
std::shared_ptr<io_t> make_visit_io();
/// Starts a visit for `facility` over `make_visit_io`.
bool start_visit(std::shared_ptr<facilitator_t> facility);

} // namespace pellmar::camp
