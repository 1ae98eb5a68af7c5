// The functions of a play script. docs/scripting.md describes them.

#include "adv/message_window.h"
#include "camp/node.h"
#include "core/window_commands.h"
#include "corex/code_page.h"
#include "data/item/item_list.h"
#include "device/graphics/application.h"
#include "effects.h"
#include "floor_view.h"
#include "game_call.h"
#include "gauges.h"
#include "data/state/game_data.h"
#include "platform/file.h"
#include "platform/gfx/image.h"
#include "platform/sha256.h"
#include "player.h"
#include "scroll_bar.h"
#include "script/lua.h"
#include "script/variables.h"
#include "skill_rows.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace playtest {
namespace {

app::headless_game_t& game_of(lua_State* state)
{
    return player_t::of(state).game(state);
}

/// The mouse's buttons as `hold` and `release` name them, beside the keys and the pad's buttons.
constexpr std::pair<std::string_view, platform::MouseButton> held_buttons[] = {
    {"LeftButton", platform::MouseButton::left},
    {"RightButton", platform::MouseButton::right},
    {"MiddleButton", platform::MouseButton::middle},
};

/// Presses or lets go a key, a pad's button or a mouse button; false for a name that none has.
bool press(app::headless_game_t& game, std::string_view name, bool down)
{
    for (const auto& [button_name, button] : held_buttons) {
        if (name != button_name)
            continue;
        down ? game.host().press_button(button) : game.host().release_button(button);
        return true;
    }
    return game.set_key(name, down);
}

void set_key(lua_State* state, bool down)
{
    if (!press(game_of(state), luaL_checkstring(state, 1), down))
        luaL_argerror(state, 1, "no key has this name");
}

int frames(lua_State* state)
{
    player_t& player = player_t::of(state);
    const int count = luaL_checkint(state, 1);
    return player.run_steps(state, std::vector<player_t::step_t>(
                                       std::max(count, 0), [&player] { player.run_frame(); }));
}

int hold(lua_State* state)
{
    set_key(state, true);
    return 0;
}

int release(lua_State* state)
{
    set_key(state, false);
    return 0;
}

int key(lua_State* state)
{
    set_key(state, true);
    player_t& player = player_t::of(state);
    app::headless_game_t& game = game_of(state);
    const std::string name = lua_tostring(state, 1);
    const auto frame = [&player] { player.run_frame(); };
    return player.run_steps(state, {frame, [&game, name] { press(game, name, false); }, frame});
}

int point(lua_State* state)
{
    game_of(state).host().move_pointer({luaL_checkint(state, 1), luaL_checkint(state, 2)});
    return 0;
}

/// A button is given by its name, or by its number from 1.
platform::MouseButton button_at(lua_State* state, int index)
{
    static constexpr const char* names[] = {"left", "right", "middle", "extra1", "extra2", nullptr};
    if (lua_type(state, index) != LUA_TNUMBER)
        return static_cast<platform::MouseButton>(luaL_checkoption(state, index, "left", names));
    const int number = luaL_checkint(state, index);
    luaL_argcheck(state, number >= 1 && number < std::ssize(names), index, "no such button");
    return static_cast<platform::MouseButton>(number - 1);
}

int click(lua_State* state)
{
    const platform::MouseButton button = button_at(state, 3);
    point(state);
    player_t& player = player_t::of(state);
    platform::HeadlessHost& host = game_of(state).host();
    const auto frame = [&player] { player.run_frame(); };
    return player.run_steps(state, {frame, [&host, button] { host.press_button(button); }, frame,
                                    [&host, button] { host.release_button(button); }, frame});
}

int wheel(lua_State* state)
{
    game_of(state).host().turn_wheel(luaL_checkint(state, 1));
    player_t& player = player_t::of(state);
    return player.run_steps(state, {[&player] { player.run_frame(); }});
}

int type_text(lua_State* state)
{
    game_of(state).host().type_text(utf8_to_wide(luaL_checkstring(state, 1)));
    player_t& player = player_t::of(state);
    return player.run_steps(state, {[&player] { player.run_frame(); }});
}

int command(lua_State* state)
{
    const auto number = static_cast<std::uint32_t>(luaL_checkint(state, 1));
    game_of(state).host().post({WM_COMMAND, number});
    return 0;
}

int allow_quit(lua_State* state)
{
    player_t::of(state).allow_quit();
    return 0;
}

int start_measuring(lua_State* state)
{
    player_t::of(state).start_measuring();
    return 0;
}

int top(lua_State* state)
{
    lua_pushstring(state, game_of(state).top_process().c_str());
    return 1;
}

int processes(lua_State* state)
{
    const std::vector<std::string> names = game_of(state).processes();
    lua_createtable(state, static_cast<int>(names.size()), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        lua_pushstring(state, names[i].c_str());
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int game(lua_State* state)
{
    game_of(state);
    return call_in_game(state);
}

/// The file that a screenshot wrote last, and the back buffer that it showed.
struct shot_t {
    std::weak_ptr<platform::Surface> back_buffer;
    std::vector<std::uint8_t> png;
};

int screenshot(lua_State* state)
{
    static shot_t last;
    const char* path = luaL_checkstring(state, 1);
    app::headless_game_t& game = game_of(state);
    // Without pixels nothing is drawn, cleared or copied into the back buffer: every frame shows
    // it as it was made, so it is read and encoded once, and again only when it is made anew.
    const std::shared_ptr<platform::Surface>& back_buffer = D3DApp::Device().GetBackBuffer();
    if (game.options().raster || last.back_buffer.lock() != back_buffer || last.png.empty())
        last = {back_buffer, EncodeImage(game.last_frame(), platform::ImageFileFormat::Png)};
    if (last.png.empty() || !platform::replace_file(std::filesystem::absolute(path), last.png))
        luaL_error(state, "cannot write %s", path);
    return 0;
}

/// How far apart two colours are: the largest difference of their channels.
int colour_distance(D3DCOLOR a, D3DCOLOR b)
{
    int distance = 0;
    for (const int shift : {0, 8, 16})
        distance = std::max(distance, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                               static_cast<int>((b >> shift) & 0xFF)));
    return distance;
}

/// The share of the last frame's pixels that stand out from those of a PNG file (from 0 to 1),
/// within the rectangle x, y, width, height of the window's pixels when given; 1 when the file
/// cannot be read or has another size, or the rectangle holds none of the frame.
int differs_from(lua_State* state)
{
    // Below this a channel only shows a blend or a filter, not another thing drawn.
    constexpr int seen_difference = 48;
    const char* path = luaL_checkstring(state, 1);
    const platform::Image frame = game_of(state).last_frame();
    const auto bytes = platform::read_file(std::filesystem::absolute(path));
    const platform::Image other = bytes ? platform::DecodeImage(*bytes) : platform::Image();
    const bool whole = lua_isnoneornil(state, 2);
    const int left = whole ? 0 : std::max(luaL_checkint(state, 2), 0);
    const int top = whole ? 0 : std::max(luaL_checkint(state, 3), 0);
    const int right = whole ? frame.width : std::min(left + luaL_checkint(state, 4), frame.width);
    const int bottom = whole ? frame.height : std::min(top + luaL_checkint(state, 5), frame.height);
    if (frame.empty() || other.width != frame.width || other.height != frame.height ||
        right <= left || bottom <= top) {
        lua_pushnumber(state, 1.0);
        return 1;
    }
    std::size_t differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * frame.width + x;
            differing += colour_distance(frame.pixels[i], other.pixels[i]) >= seen_difference;
        }
    const double pixels = static_cast<double>(right - left) * (bottom - top);
    lua_pushnumber(state, static_cast<double>(differing) / pixels);
    return 1;
}

/// What a save made now would hold, as digests: of the script variables, then of the game data.
int saved_state(lua_State* state)
{
    game_of(state);
    byte_writer_t variables;
    ScriptVarMap.write(variables);
    bytes_t game_data;
    WriteGameData(game_data);
    for (const bytes_t& bytes : {variables.data(), game_data}) {
        platform::sha256_t digest;
        digest.add(bytes);
        lua_pushstring(state, digest.hex().c_str());
    }
    return 2;
}

int effect(lua_State* state)
{
    game_of(state);
    start_effect(luaL_checkint(state, 1));
    return 0;
}

int effects(lua_State* state)
{
    game_of(state);
    lua_pushinteger(state, count_live_effects());
    return 1;
}

int camp_nodes(lua_State* state)
{
    game_of(state);
    lua_pushinteger(state, pellmar::camp::detail::live_node_count());
    return 1;
}

/// x, above_thumb, below_thumb of the front menu's vertical scroll bar, in client pixels: where
/// a click pages it up or down (nil where the thumb leaves no room); nothing when it shows none.
int scroll_bar(lua_State* state)
{
    game_of(state);
    const std::optional<scroll_bar_t> bar = front_scroll_bar();
    if (!bar)
        return 0;
    lua_pushinteger(state, bar->x);
    for (const std::optional<int>& y : {bar->above_thumb, bar->below_thumb}) {
        if (y)
            lua_pushinteger(state, *y);
        else
            lua_pushnil(state);
    }
    return 3;
}

/// hp, max_hp, hunger, max_hunger of the member on the floor, a list of the ids of the
/// conditions it is under, the party's DP, the DP that the floor's gauge shows and the DP that it
/// draws this frame (nil while no gauge is on the screen); nothing outside a battle.
int gauges(lua_State* state)
{
    game_of(state);
    const std::optional<gauges_t> shown = battle_gauges();
    if (!shown)
        return 0;
    lua_pushnumber(state, shown->hp);
    lua_pushnumber(state, shown->max_hp);
    lua_pushinteger(state, shown->hunger);
    lua_pushinteger(state, shown->max_hunger);
    lua_createtable(state, static_cast<int>(shown->conditions.size()), 0);
    for (std::size_t i = 0; i < shown->conditions.size(); ++i) {
        lua_pushinteger(state, shown->conditions[i]);
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    lua_pushinteger(state, shown->dp);
    lua_pushinteger(state, shown->shown_dp);
    if (shown->drawn_dp)
        lua_pushinteger(state, *shown->drawn_dp);
    else
        lua_pushnil(state);
    return 8;
}

int battle_log_lines(lua_State* state)
{
    game_of(state);
    const std::optional<std::vector<std::string>> lines = battle_log();
    if (!lines)
        return 0;
    lua_createtable(state, static_cast<int>(lines->size()), 0);
    for (std::size_t i = 0; i < lines->size(); ++i) {
        lua_pushstring(state, (*lines)[i].c_str());
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    return 1;
}

/// The story's message window: the text its page shows, and whether it is on the screen.
int story_window(lua_State* state)
{
    game_of(state);
    const MessageWindowRecord& record = MessageWindowRecords.window();
    lua_pushstring(state, wide_to_utf8(record.text).c_str());
    lua_pushboolean(state, record.visible && record.fade > 0.0f && !MessageWindowRecords.hidden);
    return 2;
}

void push_spot(lua_State* state, const floor_spot_t& spot)
{
    lua_createtable(state, 0, 2);
    lua_pushinteger(state, spot.x);
    lua_setfield(state, -2, "x");
    lua_pushinteger(state, spot.z);
    lua_setfield(state, -2, "z");
}

void push_spots(lua_State* state, const std::vector<floor_spot_t>& spots)
{
    lua_createtable(state, static_cast<int>(spots.size()), 0);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        push_spot(state, spots[i]);
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
}

/// A table of the running battle's floor: `stairs`, `items`, `traps` (each with x, z, `hidden`,
/// `id`, and whether its figure `shows`), `zones` and `units` (each with x, z, `side`, `size`, `id`, `level`, `hp` and the ids
/// of its `conditions`), the turns left of its alarm (`alarm_turns`) and of the party's clouded
/// gauges (`clouded_turns`), what the map shows by the bits of a detector (`markers`), the
/// leader's `conditions` by id, the `partner` at the leader's side (its `id`, whether its `figure`
/// is in the picture, and how many cells `apart` from the leader's it is drawn), and with a true
/// argument `open`, its cells with ground to stand on; nothing outside a battle.
int floor_map(lua_State* state)
{
    game_of(state);
    const std::optional<floor_view_t> view = battle_floor(lua_toboolean(state, 1));
    if (!view)
        return 0;
    lua_createtable(state, 0, 8);
    push_spots(state, view->open);
    lua_setfield(state, -2, "open");
    push_spots(state, view->stairs);
    lua_setfield(state, -2, "stairs");
    push_spots(state, view->items);
    lua_setfield(state, -2, "items");
    lua_createtable(state, static_cast<int>(view->units.size()), 0);
    for (std::size_t i = 0; i < view->units.size(); ++i) {
        push_spot(state, view->units[i].at);
        lua_pushstring(state, view->units[i].side.c_str());
        lua_setfield(state, -2, "side");
        lua_pushinteger(state, view->units[i].size);
        lua_setfield(state, -2, "size");
        lua_pushinteger(state, view->units[i].id);
        lua_setfield(state, -2, "id");
        lua_pushinteger(state, view->units[i].level);
        lua_setfield(state, -2, "level");
        lua_pushnumber(state, view->units[i].hp);
        lua_setfield(state, -2, "hp");
        const std::vector<std::int32_t>& conditions = view->units[i].conditions;
        lua_createtable(state, static_cast<int>(conditions.size()), 0);
        for (std::size_t k = 0; k < conditions.size(); ++k) {
            lua_pushinteger(state, conditions[k]);
            lua_rawseti(state, -2, static_cast<int>(k + 1));
        }
        lua_setfield(state, -2, "conditions");
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    lua_setfield(state, -2, "units");
    lua_createtable(state, static_cast<int>(view->traps.size()), 0);
    for (std::size_t i = 0; i < view->traps.size(); ++i) {
        push_spot(state, view->traps[i].at);
        lua_pushboolean(state, view->traps[i].hidden);
        lua_setfield(state, -2, "hidden");
        lua_pushinteger(state, view->traps[i].id);
        lua_setfield(state, -2, "id");
        lua_pushboolean(state, view->traps[i].shows);
        lua_setfield(state, -2, "shows");
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    lua_setfield(state, -2, "traps");
    push_spots(state, view->zones);
    lua_setfield(state, -2, "zones");
    lua_pushinteger(state, static_cast<lua_Integer>(view->markers));
    lua_setfield(state, -2, "markers");
    lua_pushinteger(state, view->alarm_turns);
    lua_setfield(state, -2, "alarm_turns");
    lua_pushinteger(state, view->clouded_turns);
    lua_setfield(state, -2, "clouded_turns");
    lua_createtable(state, static_cast<int>(view->conditions.size()), 0);
    for (std::size_t i = 0; i < view->conditions.size(); ++i) {
        lua_pushinteger(state, view->conditions[i]);
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    lua_setfield(state, -2, "conditions");
    if (view->partner) {
        lua_createtable(state, 0, 4);
        lua_pushinteger(state, view->partner->id);
        lua_setfield(state, -2, "id");
        lua_pushboolean(state, view->partner->figure);
        lua_setfield(state, -2, "figure");
        lua_pushinteger(state, view->partner->look);
        lua_setfield(state, -2, "look");
        if (view->partner->apart) {
            lua_pushnumber(state, *view->partner->apart);
            lua_setfield(state, -2, "apart");
        }
        lua_setfield(state, -2, "partner");
    }
    return 1;
}

const char* item_kind_name(pellmar::info::unit_kind kind)
{
    using pellmar::info::unit_kind;
    switch (kind) {
    case unit_kind::weapon: return "weapon";
    case unit_kind::armour: return "armour";
    case unit_kind::accessory: return "accessory";
    case unit_kind::missile: return "missile";
    case unit_kind::consumable: return "consumable";
    case unit_kind::goods: return "goods";
    default: return "other";
    }
}

/// The entries of the bag, the storage or the parcels, in order: each a table of id, stack, level,
/// flags and owner, as the scripts read them of a selected item, and what a player sees of it: its
/// `kind` ("weapon", "armour", "accessory", "missile", "consumable" or "goods"), its `power`
/// before refining, and whether it is `known`. Unlike a selection by the scripts, reading them
/// leaves the game's selected item as it was.
int items(lua_State* state)
{
    using pellmar::data::item_store;
    static constexpr const char* names[] = {"bag", "storage", "parcels", nullptr};
    static constexpr item_store stores[] = {item_store::bag, item_store::storage,
                                            item_store::delivery};
    const item_store store = stores[luaL_checkoption(state, 1, nullptr, names)];
    game_of(state);
    const pellmar::data::item_list_t& list = pellmar::data::item_list(store);
    lua_createtable(state, static_cast<int>(list.size()), 0);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const pellmar::data::item_t& item = *list.at(i);
        lua_createtable(state, 0, 5);
        const std::pair<const char*, lua_Number> fields[] = {
            {"id", item.id},
            {"stack", item.count},
            {"level", item.refine},
            {"flags", pellmar::data::script_flags(item)},
            {"owner", item.wearer},
        };
        for (const auto& [name, value] : fields) {
            lua_pushnumber(state, value);
            lua_setfield(state, -2, name);
        }
        lua_pushstring(state, item_kind_name(item.kind()));
        lua_setfield(state, -2, "kind");
        lua_pushnumber(state, item.info ? item.info->power : 0);
        lua_setfield(state, -2, "power");
        lua_pushboolean(state, !item.needs_appraisal());
        lua_setfield(state, -2, "known");
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    return 1;
}

/// The rows of one of the battle menu's lists of skills, "skills" (the default), "wishes" or
/// "calls", from the first: each a table of id, name, cost, type and usable (a heading has id 0);
/// then the MP and its maximum. Nothing outside a battle.
int skills(lua_State* state)
{
    static constexpr const char* names[] = {"skills", "wishes", "calls", nullptr};
    const auto kind = static_cast<skill_list_kind>(luaL_checkoption(state, 1, "skills", names));
    game_of(state);
    const std::optional<skill_rows_t> shown = battle_skill_rows(kind);
    if (!shown)
        return 0;
    lua_createtable(state, static_cast<int>(shown->rows.size()), 0);
    for (std::size_t i = 0; i < shown->rows.size(); ++i) {
        const skill_row_t& row = shown->rows[i];
        lua_createtable(state, 0, 5);
        lua_pushinteger(state, row.id);
        lua_setfield(state, -2, "id");
        lua_pushstring(state, row.name.c_str());
        lua_setfield(state, -2, "name");
        lua_pushinteger(state, row.cost);
        lua_setfield(state, -2, "cost");
        lua_pushinteger(state, row.type);
        lua_setfield(state, -2, "type");
        lua_pushboolean(state, row.usable);
        lua_setfield(state, -2, "usable");
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    lua_pushinteger(state, shown->mp);
    lua_pushinteger(state, shown->max_mp);
    return 3;
}

constexpr luaL_Reg play_calls[] = {
    {"frames", frames},
    {"key", key},
    {"hold", hold},
    {"release", release},
    {"point", point},
    {"click", click},
    {"wheel", wheel},
    {"type_text", type_text},
    {"command", command},
    {"allow_quit", allow_quit},
    {"start_measuring", start_measuring},
    {"top", top},
    {"processes", processes},
    {"game", game},
    {"screenshot", screenshot},
    {"differs_from", differs_from},
    {"saved_state", saved_state},
    {"effect", effect},
    {"effects", effects},
    {"camp_nodes", camp_nodes},
    {"scroll_bar", scroll_bar},
    {"gauges", gauges},
    {"battle_log", battle_log_lines},
    {"story_window", story_window},
    {"floor_map", floor_map},
    {"items", items},
    {"skills", skills},
};

} // namespace

std::span<const luaL_Reg> play_functions()
{
    return play_calls;
}

} // namespace playtest
