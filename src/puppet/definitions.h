#pragma once

/// The puppet definitions of "btPuppet": bodies, their animations with timed events, locators,
/// trails and faces. docs/formats.md describes the file.

#include "corex/basic_string.h"
#include "puppet/anime.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class tagged_value_t;

namespace pellmar::puppet {

class event_t;

/// The bits of a part's flag word.
namespace part_flag {
inline constexpr std::uint32_t wait = 0x1;
inline constexpr std::uint32_t counted = 0x2;
inline constexpr std::uint32_t positioned = 0x4;
inline constexpr std::uint32_t play = 0x8;
inline constexpr std::uint32_t blend = 0x10;
inline constexpr std::uint32_t end_marker = 0x80000000u;
} // namespace part_flag

/// One step of an animation: a wait, or a motion of the body.
struct anime_part_t {
    std::uint32_t flags = 0;
    double wait = 0; ///< With `part_flag::wait`.
    int count = 0;   ///< With `part_flag::counted`.
    double start = 0;
    double blend = std::numeric_limits<double>::quiet_NaN();
    string_t motion;
};

using anime_parts_t = std::vector<anime_part_t>;

/// An animation as the file gives it, before its timeline is made.
struct anime_sequence_t {
    std::shared_ptr<const anime_parts_t> parts;
    double lead = 0;
    double hit = 0;
    double end = std::numeric_limits<double>::quiet_NaN();
    bool has_hit = false;
};

/// How a trail looks and fades.
struct locus_param_t {
    double duration = std::numeric_limits<double>::max(); ///< It samples while younger.
    std::uint32_t colour = 0xFFFFFFFF; ///< Its alpha is the starting opacity.
    float alpha = 1;
    int fade_curve = 20;
    double fade_time = 0.5;
    int shrink_curve = 20;
    double shrink_time = 0.5;
    float shrink_end = 1; ///< The length of a sample once shrunk, as a factor.
    int step_rate = 60;   ///< Steps a second of the puppet while it samples.
    wstring_t texture;
    std::optional<int> orientation;
    std::optional<float> repeat;
};

/// The definition's own trail: between two of its locators.
struct locus_def_t {
    wstring_t texture;
    int orientation = 0;
    float value = 1;
    int ends[2] = {-1, -1};
};

struct face_frame_t {
    double duration = 0;
    int index = -1;
};

/// A face that runs through pictures.
struct face_anime_t {
    std::vector<wstring_t> names;
    std::vector<face_frame_t> frames;
};

/// A still picture, a run of pictures, or no face.
struct face_entry_t {
    wstring_t texture;
    std::shared_ptr<const face_anime_t> anime;
};

struct face_table_t {
    std::vector<face_entry_t> faces;
    std::optional<std::string> material; ///< The texture name of the face's material.
};

using event_list_t = std::multimap<double, std::shared_ptr<const event_t>>;
using timeline_t = std::map<double, const anime_part_t*>;

/// An animation of a definition. Its timeline is made by the first puppet that plays it.
struct anime_inf_t {
    std::unique_ptr<anime_sequence_t> sequence; ///< Until the timeline is made.
    std::shared_ptr<const anime_parts_t> parts; ///< What the timeline points into.
    timeline_t timeline;                        ///< End markers are null.
    event_list_t events;
    anime_timing_t timing;
    string_t follow_up;
    face_ex follow_up_face;
    float height = std::numeric_limits<float>::quiet_NaN(); ///< The file's P.

    bool pending() const { return sequence != nullptr; }
};

using anime_map_t = std::unordered_map<string_t, std::shared_ptr<anime_inf_t>>;

struct definition_t {
    anime_map_t animations;
    anime_map_t implicit_plays;
    anime_map_t implicit_passives;
    int sprite_mark = 0;
    int model_mark = 0;
    std::vector<string_t> locators;
    std::vector<int> shadow_locators;
    std::optional<locus_def_t> locus;
    std::optional<std::vector<int>> accessory_locators;
    std::optional<face_table_t> faces;

    /// The locator name at `index`; empty outside the list.
    string_t locator(int index) const;
};

/// Every definition, by kind and name. One lives while any puppet does.
class shared_t {
public:
    /// Finds or makes the definition.
    definition_t& find(std::int32_t kind, const wstring_t& name);
    const definition_t* lookup(std::int32_t kind, const wstring_t& name) const;
    std::size_t size() const;

    std::map<std::int32_t, std::unordered_map<wstring_t, definition_t>> kinds;
};

/// The set of the file "btPuppet", read now unless one lives.
std::shared_ptr<shared_t> shared_definitions();

/// Fills an empty set from "btPuppet"; a missing or unsound file leaves it empty.
void load_definitions(shared_t& out);
/// Fills an empty set from a parsed file.
void decode_definitions(const tagged_value_t& root, shared_t& out);

} // namespace pellmar::puppet
