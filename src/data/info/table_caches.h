#pragma once

#include "corex/formats/tagged_value.h"
#include "data/info/learning.h"

#include <cstdint>
#include <map>
#include <optional>

namespace pellmar::info {
struct difficultyinf_t;
}

namespace pellmar::info::detail {

/// What has been worked out from the data files, and goes with them in `reset_tables`.
struct table_caches_t {
    std::map<std::int32_t, captureinf_t> variant_captures;
    std::optional<deviltry_t> full_deviltry;
    std::optional<tagged_value_t> skill_parameters;
    /// The difficulty record that the valet sheet looked up last, and the value of the
    /// "Difficulty" variable it was looked up for.
    std::int32_t sheet_difficulty_value = 0x7fffffff;
    const difficultyinf_t* sheet_difficulty = nullptr;
};

table_caches_t& table_caches();

} // namespace pellmar::info::detail
