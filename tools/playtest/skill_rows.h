#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace playtest {

/// The battle's lists of skills, as its menu names them: the skills, the wishes, the calls.
enum class skill_list_kind { skills, wishes, calls };

/// A row of one of the battle's skill lists, as its menu shows it to the active member.
struct skill_row_t {
    std::int32_t id = 0; ///< 0 for a heading.
    std::string name;
    int cost = 0; ///< The MP it takes; negative for a cost that varies.
    int type = 0; ///< The action type of its first row.
    bool usable = false;
};

struct skill_rows_t {
    std::vector<skill_row_t> rows;
    int mp = 0;
    int max_mp = 0;
};

/// A skill list of the active member while a battle runs, with the MP gauge; nothing otherwise.
/// Reading it changes nothing in the game.
std::optional<skill_rows_t> battle_skill_rows(skill_list_kind kind);

} // namespace playtest
