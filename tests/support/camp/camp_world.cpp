#include "support/camp/camp_world.h"

#include "corex/format.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"

namespace support {

camp_world_t::camp_world_t(const text_entries_t& texts)
{
    set_texts(texts);
}

void camp_world_t::set_texts(const text_entries_t& texts)
{
    files.add(u"data\\btText.dat", battle_text_file(texts));
    pellmar::reset_text_tables();
}

bytes_t battle_text_file(const text_entries_t& texts)
{
    binary_writer_t writer;
    writer.begin_object();
    for (const auto& [table, entries] : texts) {
        writer.write_key(std::to_string(static_cast<int>(table)));
        writer.begin_object();
        for (const auto& [id, variants] : entries)
            writer.put_array(std::to_string(id), variants);
        writer.end();
    }
    return writer.finish();
}

text_entries_t valet_menu_texts()
{
    const auto step = [](std::int32_t part, std::int32_t value) {
        return 0x2C010000 | (part << 8) | value;
    };
    return {{pellmar::text_table::menu,
             {{4, {"->"}},
              {9, {"+"}},
              {12, {"-"}},
              {43, {"Back"}},
              {57, {"Confirm"}},
              {58, {"Take back"}},
              {59, {"Distribute"}},
              {62, {"Reset"}},
              {114, {"Not enough money."}},
              {122, {"%d levels"}},
              {0x96, {"Youkon"}},
              {0x97, {"•"}},
              {153, {"Give %s the youkon?"}},
              {154, {"Take from %s?"}},
              {155, {"%s gains youkon."}},
              {156, {"%s has none."}},
              {159, {"The pool is short."}},
              {160, {"The valet is full."}},
              {161, {"Nothing to take back."}},
              {162, {"The part is empty."}},
              {163, {"Nothing to give."}},
              {0xa4, {"Youriki"}},
              {172, {"%s grows."}},
              {173, {"%s ranks up."}},
              {174, {"Level %d"}},
              {175, {"Step %s"}},
              {176, {"Learns %s"}},
              {190, {"Open %s"}},
              {191, {"Closed %s"}},
              {192, {"Has %s"}},
              {0xca, {"Lv"}},
              {0xcb, {"Best"}},
              {0xcc, {"Next"}},
              {0xcd, {"HP"}},
              {0xce, {"AT"}},
              {0xcf, {"DF"}},
              {0xd0, {"MG"}},
              {0x10a, {"-"}}}},
            {pellmar::text_table::name,
             {{world::slime, {"Slime"}},
              {world::hero, {"Hero"}},
              {world::bite, {"Bite"}},
              {world::tough, {"Tough"}},
              {step(1, 1), {"", "warm"}},
              {step(1, 2), {"", "warmer"}},
              {step(3, 1), {"", "bright"}},
              {step(3, 2), {"only one"}}}}};
}

namespace {

/// The rows of a table with `added` after them.
template <class Row>
std::vector<Row> extended(std::span<const Row> rows, const std::vector<Row>& added)
{
    std::vector<Row> all(rows.begin(), rows.end());
    all.insert(all.end(), added.begin(), added.end());
    return all;
}

} // namespace

void camp_world_t::add_units(const std::vector<pellmar::info::unitinf_t>& rows)
{
    files.add_table(u"btUnit", extended(pellmar::info::unit_rows(), rows));
    pellmar::info::reset_tables();
}

void camp_world_t::set_passives(std::vector<pellmar::info::passiveinf_t> all)
{
    std::ranges::stable_sort(all, {}, &pellmar::info::passiveinf_t::owner_id);
    files.add_table(u"btPassive", all);
    pellmar::info::reset_tables();
}

void camp_world_t::add_skills(const std::vector<pellmar::info::skillinf_t>& rows)
{
    auto all = extended(pellmar::info::skill_rows(), rows);
    std::ranges::stable_sort(all, {}, &pellmar::info::skillinf_t::id);
    files.add_table(u"btSkill", all);
    pellmar::info::reset_tables();
}

std::map<std::int32_t, std::vector<std::string>> tagged_menu_texts(
    std::initializer_list<std::int32_t> ids)
{
    std::map<std::int32_t, std::vector<std::string>> texts;
    for (const std::int32_t id : ids)
        texts[id] = {format_text("<%x>", id)};
    return texts;
}

} // namespace support
