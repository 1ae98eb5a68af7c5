#include "data/state/game_state.h"

#include "data/state/record_codec.h"

namespace pellmar::data::detail {

template <class T>
bool lazy_record_t<T>::accepts(const tagged_value_t& stored) const
{
    T trial{};
    return decode(stored, trial);
}

template <class T>
void lazy_record_t<T>::reset(tagged_value_t stored)
{
    value_.reset();
    stored_ = std::move(stored);
}

template <class T>
void lazy_record_t<T>::write(binary_writer_t& writer) const
{
    if (!exists())
        return;
    writer.write_key(key());
    if (stored_.is_empty())
        encode(writer, *value_);
    else
        writer.write_value(stored_);
}

template <class T>
void lazy_record_t<T>::make()
{
    // The record is in place before it is prepared, since a script hook may look at it.
    value_.emplace();
    if (!stored_.is_empty())
        decode(stored_, *value_);
    else if (initialise_)
        initialise_(*value_);
}

template class lazy_record_t<std::vector<std::int32_t>>;
template class lazy_record_t<std::vector<double>>;
template class lazy_record_t<std::vector<string_t>>;
template class lazy_record_t<id_set_t>;
template class lazy_record_t<id_values_t>;
template class lazy_record_t<level_state_t>;
template class lazy_record_t<status_t>;
template class lazy_record_t<shortcut_table_t>;
template class lazy_record_t<latest_result_t>;
template class lazy_record_t<item_list_t>;
template class lazy_record_t<valet_map_t>;
template class lazy_record_t<std::map<std::int32_t, recorded_valet_t>>;
template class lazy_record_t<dungeon_state_t>;
template class lazy_record_t<dung2_t>;
template class lazy_record_t<special_dungeon_t>;

std::vector<saved_record_t*> game_state_t::records()
{
    return {&ivalues,          &fvalues,         &svalues,        &members,       &player,
            &status,           &shortcuts,       &defeated,       &result,        &bag,
            &storage,          &delivery,        &not_imported,   &valets,        &active_valets,
            &capture_attempts, &best_experience, &youriki,        &youriki_ranks, &recorded_valets,
            &dungeon,          &dung2,           &special_dungeon};
}

game_state_t& game_state()
{
    static game_state_t state;
    return state;
}

std::int32_t value_of(lazy_record_t<id_values_t>& record, std::int32_t id)
{
    const auto found = record.get().find(id);
    return found != record.get().end() ? found->second : 0;
}

void store_value(lazy_record_t<id_values_t>& record, std::int32_t id, std::int32_t value)
{
    if (value == value_of(record, id))
        return;
    if (value == 0)
        record.for_change().erase(id);
    else
        record.for_change()[id] = value;
}

} // namespace pellmar::data::detail
