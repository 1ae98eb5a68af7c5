#pragma once

#include "data/info/tables.h"
#include "data/text/text_tables.h"
#include "support/data/small_world.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace support {

/// Battle texts by table, then id, then variant.
using text_entries_t =
    std::map<pellmar::text_table, std::map<std::int32_t, std::vector<std::string>>>;

/// The small world with battle texts of the test's own in place of its names, and room for more
/// rows. Adding rows reads every table anew, so rows found before are gone.
class camp_world_t : public small_world_t {
public:
    explicit camp_world_t(const text_entries_t& texts = {});

    /// Replaces the battle texts; they are read again on their next use.
    void set_texts(const text_entries_t& texts);
    void add_units(const std::vector<pellmar::info::unitinf_t>& rows);
    /// In place of the world's own; sorted by their owners, as the table must be.
    void set_passives(std::vector<pellmar::info::passiveinf_t> rows);
    void add_skills(const std::vector<pellmar::info::skillinf_t>& rows);
};

/// The battle text file that holds `texts`.
bytes_t battle_text_file(const text_entries_t& texts);

/// The texts of the valet menus and their descriptions: the sheet's labels, the youkon grid's
/// controls and refusals, the questions and the growth report, and the names of the small world's
/// slime, hero and skills with two steps of youkon.
text_entries_t valet_menu_texts();

/// Menu texts that spell their own id, "<e0>", so that a test reads which ones were used.
std::map<std::int32_t, std::vector<std::string>> tagged_menu_texts(
    std::initializer_list<std::int32_t> ids);

} // namespace support
