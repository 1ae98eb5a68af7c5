#include "data/state/game_data.h"

#include "corex/formats/binary_writer.h"
#include "corex/log_stream.h"
#include "data/state/game_state.h"
#include "data/state/script_values.h"

#include <algorithm>

namespace pellmar::data {
namespace {

using detail::game_state;
using detail::saved_record_t;

constexpr std::string_view version_key = "version";
constexpr std::string_view battle_key = "battle";
constexpr std::int32_t section_version = 1;

std::int32_t current_revision = 1;
battle_store_t* battle_store = nullptr;

std::vector<std::function<void(reset_scope)>>& reset_listeners()
{
    static std::vector<std::function<void(reset_scope)>> listeners;
    return listeners;
}

void announce_reset(reset_scope scope)
{
    for (const auto& listener : std::vector(reset_listeners()))
        listener(scope);
}

/// Takes each record from its member of `section`, and makes those anew that have none.
void replace_state(const tagged_value_t& section)
{
    for (saved_record_t* record : game_state().records())
        record->reset(section[record->key()]);
    const byte_view_t battle = section[battle_key].bytes();
    StoredBattleState().assign(battle.begin(), battle.end());
    bump_revision();
    announce_reset(reset_scope::everything);
}

/// The key of the first member that cannot be read; empty when all can.
std::string_view first_bad_key(const tagged_value_t& section)
{
    if (section[version_key].number_or(0) != section_version)
        return version_key;
    for (const saved_record_t* record : game_state().records()) {
        const tagged_value_t* stored = section.find(record->key());
        if (stored && !record->accepts(*stored))
            return record->key();
    }
    const tagged_value_t* battle = section.find(battle_key);
    return battle && !battle->is_binary() ? battle_key : std::string_view();
}

} // namespace

std::int32_t revision()
{
    return current_revision;
}

void bump_revision()
{
    current_revision = current_revision == -1 ? 1 : wrapping_add(current_revision, 1);
    if (const status_t* status = game_state().status.if_decoded())
        status->derived = {};
}

void reset_game_data()
{
    replace_state({});
}

void btl_reset_game_data()
{
    static xorshift128_t seeds(NewRandomSeed128());
    for (std::uint32_t key = ivalue::seed_0; key <= ivalue::seed_3; ++key)
        set_ivalue(key, static_cast<std::int32_t>(seeds.next()));
    game_state().dungeon.reset();
    game_state().dung2.reset();
    announce_reset(reset_scope::seeds);
}

void add_reset_listener(std::function<void(reset_scope)> listener)
{
    reset_listeners().push_back(std::move(listener));
}

void set_battle_store(battle_store_t* store)
{
    battle_store = store;
}

bytes_t& StoredBattleState()
{
    static bytes_t bytes;
    return bytes;
}

} // namespace pellmar::data

bool WriteGameData(bytes_t& body)
{
    using namespace pellmar::data;

    // The battle goes first: storing it may still change the records.
    const std::optional<bytes_t> battle = battle_store ? battle_store->store() : std::nullopt;

    binary_writer_t writer;
    writer.begin_object();
    writer.put(version_key, section_version);
    for (const saved_record_t* record : game_state().records())
        record->write(writer);
    if (battle)
        writer.put_binary(battle_key, *battle);

    const bytes_t section = writer.finish();
    body.insert(body.end(), section.begin(), section.end());
    return true;
}

namespace {

/// The section's tree when every record of the state can take its member; nothing when not.
std::optional<tagged_value_t> readable_game_data(byte_view_t section)
{
    using namespace pellmar::data;

    tagged_value_t root = tagged_value_t::parse(section, u"game data");
    if (root.is_empty() && !section.empty())
        return std::nullopt;
    if (const std::string_view key = first_bad_key(root); !key.empty()) {
        pellmar::LOG::error() << u"game data: cannot read \"" << key << u"\"." << log_end_line;
        return std::nullopt;
    }
    return root;
}

} // namespace

bool ReadGameData(byte_view_t section)
{
    const std::optional<tagged_value_t> root = readable_game_data(section);
    if (root)
        pellmar::data::replace_state(*root);
    return root.has_value();
}

bool CanReadGameData(byte_view_t section)
{
    return readable_game_data(section).has_value();
}
