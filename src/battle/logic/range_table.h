#pragma once

#include "battle/fwd.h"
#include "battle/logic/range_key.h"
#include "corex/formats/tagged_value.h"
#include "data/horizontal.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

/// The cells that a skill reaches around its user, as the data gives them: by range id and by
/// the size of the user's square. What the floor makes of them is in range_projection.h.
namespace pellmar::battle::logic {

using offset_list_t = std::vector<horizontal_t>;

/// Bits of a range shape's flags.
namespace range_flag {
enum : std::uint32_t {
    forced = 0x00000002,           ///< Collects units of every side, then tests the skill's own.
    nearest_first = 0x00000100,    ///< Only cells joined to the user; aims at the nearest unit.
    walkable_only = 0x00000200,    ///< Cells that cannot be walked are dropped.
    same_room = 0x00000400,        ///< Only the user's room, or what joins it in a corridor.
    stopped_by_walls = 0x00000800, ///< Outward from the user, up to the first wall.
    farthest = 0x00002000,         ///< Aims at the farthest cell.
    line_end = 0x00004000,         ///< Aims at the last cell before a wall.
    side_walls = 0x00008000,       ///< The walls next to the user belong to the range.
    grows = 0x00001000,            ///< Taken from following ids with the user's range growth.
    by_companions = 0x00010000,    ///< Taken from following ids by the number of companions.
    mirrored = 0x00020000,         ///< Odd facings are mirror images of facing 1, not turns.
};
}

/// A cell that lies outside every floor; it marks a shape known to have no cells.
inline constexpr horizontal_t nowhere_cell{-32768, -32768};

/// Which cells a shape keeps: all, or only those on the eight lines through the user.
enum class range_variant_t : int { full = 0, lines = 1 };

/// One shape. Its vectors fill in as the facings and variants are first asked for.
struct range_offsets_t {
    /// By facing; null for a shape that does not turn. The data gives facings 0 and 1.
    std::unique_ptr<std::array<offset_list_t, 8>> rotations;
    /// By variant. A shape that turns keeps here the union over its facings, once made.
    std::array<offset_list_t, 2> base;

    std::shared_ptr<range_offsets_t> deep_copy() const;
};

/// One entry of the range table.
struct rangeinf_t {
    std::int32_t id = 0;
    std::int32_t volume = 0; ///< The side of the user's square that it is meant for.
    std::uint32_t flags = 0;
    std::shared_ptr<range_offsets_t> offsets;       ///< Shared with the aliases that copy nothing.
    mutable std::shared_ptr<range_offsets_t> lines; ///< Made on first use.

    bool has(std::uint32_t flag) const { return (flags & flag) != 0; }
    bool turns() const { return offsets && offsets->rotations; }

    /// Builds the process-wide table from "btRange", once.
    static void load();
    /// Null when no entry applies: the skill reaches nothing.
    static const rangeinf_t* lookup(const range_key_t& key, std::int32_t volume);
    /// Appends the offsets for one facing; nothing for a null entry or a facing past 8.
    static void make_offsets(const rangeinf_t* info, offset_list_t& out, range_variant_t variant,
                             std::uint32_t facing);
};

/// A table of shapes by (volume, id). Entries never move or go, so pointers to them last.
class range_table_t {
public:
    /// Takes the shapes of a "btRange" document. Whatever is malformed is passed over.
    void load(const tagged_value_t& root);

    /// The entry of the key for a user of `volume`, with the fallbacks and the variants by
    /// companions and growth. `companions` is the number of active ones.
    const rangeinf_t* lookup(const range_key_t& key, std::int32_t volume,
                             std::int32_t companions) const;
    /// Exactly that entry; null when there is none.
    const rangeinf_t* find(std::int32_t volume, std::int32_t id) const;

    std::size_t size() const { return entries_.size(); }

private:
    static std::uint64_t key_of(std::int32_t volume, std::int32_t id)
    {
        return std::uint64_t{static_cast<std::uint32_t>(volume)} << 32 |
               static_cast<std::uint32_t>(id);
    }

    std::map<std::uint64_t, rangeinf_t> entries_;
    std::set<std::int64_t> ids_; ///< Those of `entries_`, for the search among following ids.
};

/// The process-wide table, built from "btRange" on first use.
const range_table_t& range_table();

/// The offsets for one facing, ascending and each once.
offset_list_t sorted_offsets(const rangeinf_t* info, range_variant_t variant, std::uint32_t facing);
/// The union over all eight facings, ascending and each once. A shape that does not turn comes
/// as the data gives it, and in its full form whatever the variant.
offset_list_t all_directions(const rangeinf_t* info, range_variant_t variant);
/// The sorted offsets of a shape by its id alone, for a user of one cell.
offset_list_t shape_cells_by_id(std::int32_t id, range_variant_t variant, std::uint32_t facing);

/// Which variant a skill row takes for this user: the row may say, else the player and bosses
/// take the full shape.
range_variant_t range_variant(const unit_t& user, const info::skillinf_t* row);

} // namespace pellmar::battle::logic
