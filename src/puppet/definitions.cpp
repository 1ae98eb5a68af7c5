#include "puppet/definitions.h"

#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "corex/formats/tagged_value.h"
#include "puppet/events.h"

#include <cmath>

namespace pellmar::puppet {
namespace {

// The file's scalars: numbers only from numbers, strings from any scalar.

template <class T>
T number(const tagged_value_t& value, T fallback)
{
    return value.is_number() ? value.value_or(fallback) : fallback;
}

bool boolean(const tagged_value_t& value, bool fallback)
{
    return value.is_bool() || value.is_number() ? value.value_or(fallback) : fallback;
}

std::optional<std::string> text(const tagged_value_t& value)
{
    if (!value.is_scalar())
        return std::nullopt;
    return value.as_string();
}

string_t narrow(const tagged_value_t& value)
{
    const auto read = text(value);
    return read ? narrow_from_u8(*read) : string_t();
}

wstring_t wide(const tagged_value_t& value)
{
    const auto read = text(value);
    return read ? wide_from_u8(*read) : wstring_t();
}

/// A string element only; a number is no name here.
wstring_t wide_string(const tagged_value_t& value)
{
    return value.is_string() ? wide(value) : wstring_t();
}

/// Reads one element after another; past the end, every read takes its default.
class walker_t {
public:
    explicit walker_t(const tagged_value_t& array, std::size_t from = 0)
        : elements_(array.elements()), index_(from)
    {
    }

    bool at_end() const { return index_ >= elements_.size(); }
    const tagged_value_t& next()
    {
        static const tagged_value_t none;
        return at_end() ? none : elements_[index_++];
    }
    template <class T>
    T number_or(T fallback)
    {
        return number(next(), fallback);
    }
    float real_or(float fallback) { return number(next(), fallback); }
    D3DXVECTOR3 vector_or(float fallback)
    {
        const float x = real_or(fallback);
        const float y = real_or(fallback);
        return {x, y, real_or(fallback)};
    }

private:
    std::span<const tagged_value_t> elements_;
    std::size_t index_;
};

// Fields of a definition

void decode_locators(const tagged_value_t& value, definition_t& out)
{
    const auto add = [&](const tagged_value_t& element) {
        if (const auto name = text(element))
            out.locators.push_back(narrow_from_u8(*name));
    };
    if (value.is_array())
        for (const tagged_value_t& element : value.elements())
            add(element);
    else
        add(value);
}

void decode_shadow_locators(const tagged_value_t& value, definition_t& out)
{
    const auto add = [&](const tagged_value_t& element) {
        if (element.is_number())
            out.shadow_locators.push_back(element.value_or(0));
    };
    if (value.is_array())
        for (const tagged_value_t& element : value.elements())
            add(element);
    else
        add(value);
}

void decode_accessory_locators(const tagged_value_t& value, definition_t& out)
{
    std::vector<int> slots;
    if (value.is_array()) {
        for (const tagged_value_t& element : value.elements())
            slots.push_back(number(element, -1));
    } else if (const int index = number(value, -1); index != -1) {
        slots.push_back(index);
    }
    while (!slots.empty() && slots.back() == -1)
        slots.pop_back();
    if (slots.empty())
        out.accessory_locators.reset();
    else
        out.accessory_locators = std::move(slots);
}

void decode_locus(const tagged_value_t& value, definition_t& out)
{
    if (!value.is_array()) {
        out.locus.reset();
        return;
    }
    std::vector<int> ends = {number(value[0], -1), number(value[1], -1)};
    while (!ends.empty() && ends.back() == -1)
        ends.pop_back();
    if (ends.size() < 2) {
        out.locus.reset();
        return;
    }
    locus_def_t& locus = out.locus ? *out.locus : out.locus.emplace();
    locus.ends[0] = ends[0];
    locus.ends[1] = ends[1];
    if (value.size() > 2) {
        if (value[2].is_string())
            locus.texture = wide(value[2]);
        locus.orientation = number(value[3], 0);
        locus.value = number(value[4], 1.0f);
    }
}

std::shared_ptr<const face_anime_t> decode_face_anime(const tagged_value_t& value)
{
    auto anime = std::make_shared<face_anime_t>();
    const tagged_value_t& names = value[0];
    if (names.is_array()) {
        for (const tagged_value_t& name : names.elements())
            if (text(name))
                anime->names.push_back(wide(name));
    } else if (text(names)) {
        anime->names.push_back(wide(names));
    }
    for (const tagged_value_t& row : value[1].elements()) {
        if (!row.is_array() || row.size() < 2)
            continue;
        walker_t cells(row);
        const double duration = cells.number_or(0.0);
        if (!(duration > 0))
            continue;
        while (!cells.at_end())
            anime->frames.push_back({duration, cells.number_or(-1)});
    }
    return anime->frames.empty() ? nullptr : anime;
}

face_entry_t decode_face(const tagged_value_t& value)
{
    if (value.is_array()) {
        if (value.size() < 2)
            return {};
        return {{}, decode_face_anime(value)};
    }
    if (value.is_null() || !text(value))
        return {};
    return {wide(value), nullptr};
}

void decode_faces(const tagged_value_t& value, definition_t& out)
{
    if (!value.is_array() || value.size() == 0)
        return;
    face_table_t table;
    table.material = text(value[0]);
    for (std::size_t i = 1; i < value.size(); ++i)
        table.faces.push_back(decode_face(value[i]));
    out.faces = std::move(table);
}

// Animations

std::shared_ptr<anime_inf_t> make_anime_inf()
{
    auto anime = std::make_shared<anime_inf_t>();
    anime->sequence = std::make_unique<anime_sequence_t>();
    return anime;
}

anime_inf_t& anime_record(definition_t& out, const string_t& name)
{
    auto& anime = out.animations[name];
    if (!anime)
        anime = make_anime_inf();
    return *anime;
}

std::optional<anime_part_t> decode_part(const tagged_value_t& row)
{
    if (!row.is_array() || row.size() == 0 || !row[0].is_number())
        return std::nullopt;
    walker_t cells(row, 1);
    anime_part_t part;
    part.flags = row[0].value_or(std::uint32_t{0}) & ~part_flag::end_marker;
    if (part.flags & part_flag::wait)
        part.wait = cells.number_or(0.0);
    if (part.flags & part_flag::counted)
        part.count = cells.number_or(0);
    if (part.flags & part_flag::blend)
        part.blend = cells.number_or(std::numeric_limits<double>::quiet_NaN());
    if (part.flags & part_flag::positioned)
        part.start = cells.number_or(0.0);
    if ((part.flags & part_flag::play) && !cells.at_end())
        part.motion = narrow(cells.next());
    return part;
}

void decode_parts(const tagged_value_t& value, definition_t& out, const string_t& name)
{
    if (!value.is_array())
        return;
    auto parts = std::make_shared<anime_parts_t>();
    for (const tagged_value_t& row : value.elements())
        if (auto part = decode_part(row))
            parts->push_back(std::move(*part));
    if (parts->empty())
        return;
    anime_inf_t& anime = anime_record(out, name);
    if (anime.sequence)
        anime.sequence->parts = std::move(parts);
}

std::shared_ptr<const locus_param_t> decode_locus_param(walker_t& cells)
{
    auto param = std::make_shared<locus_param_t>();
    param->duration = cells.number_or(param->duration);
    param->colour = cells.number_or(param->colour);
    param->alpha = cells.real_or(param->alpha);
    param->fade_curve = cells.number_or(param->fade_curve);
    param->fade_time = cells.number_or(param->fade_time);
    param->shrink_curve = cells.number_or(param->shrink_curve);
    param->shrink_time = cells.number_or(param->shrink_time);
    param->shrink_end = cells.real_or(param->shrink_end);
    param->step_rate = std::max(1, cells.number_or(param->step_rate));
    param->texture = wide_string(cells.next());
    if (const tagged_value_t& value = cells.next(); value.is_number())
        param->orientation = value.value_or(0) & 3;
    if (const tagged_value_t& value = cells.next(); value.is_number())
        param->repeat = value.value_or(1.0f);
    // An alpha that is not a number gives a clear trail: clamping NaN would give no byte at all.
    const double alpha = std::trunc(param->alpha * 255.0 + 0.5);
    const auto byte = static_cast<std::uint32_t>(std::clamp(std::isnan(alpha) ? 0.0 : alpha,
                                                            0.0, 255.0));
    param->colour = (byte << 24) | (param->colour & 0x00FFFFFF);
    return param;
}

std::shared_ptr<const event_t> decode_event(int type, walker_t& cells)
{
    switch (type) {
    case event_type::sound: {
        wstring_t name = wide_string(cells.next());
        return std::make_shared<sound_t>(std::move(name), cells.real_or(1.0f));
    }
    case event_type::callback: {
        const int id = cells.number_or(0);
        return std::make_shared<callback_t>(id, cells.number_or(0.0));
    }
    case event_type::smoke: {
        const int locator = cells.number_or(-1);
        const float size = cells.real_or(0.0f);
        return std::make_shared<smoke_t>(locator, size, boolean(cells.next(), false));
    }
    case event_type::show_accessory: {
        const int slot = cells.number_or(-1);
        const D3DXVECTOR3 translation = cells.vector_or(0);
        const D3DXVECTOR3 rotation = cells.vector_or(0);
        return std::make_shared<show_accessory_t>(slot, translation, rotation,
                                                  cells.vector_or(1));
    }
    case event_type::hide_accessory:
        return std::make_shared<hide_accessory_t>(cells.number_or(-1));
    case event_type::anime_accessory: {
        const int slot = cells.number_or(-1);
        const tagged_value_t& motion = cells.next();
        const tagged_value_t& next = cells.next();
        return std::make_shared<anime_accessory_t>(
            slot, motion.is_string() ? narrow(motion) : string_t(),
            next.is_string() ? narrow(next) : string_t());
    }
    case event_type::begin_locus: {
        const int slot = cells.number_or(-1);
        return std::make_shared<begin_locus_t>(slot, decode_locus_param(cells));
    }
    default: return nullptr;
    }
}

void decode_events(const tagged_value_t& value, definition_t& out, const string_t& name)
{
    event_list_t events;
    for (const tagged_value_t& row : value.elements()) {
        if (!row.is_array() || row.size() < 2)
            continue;
        const int type = row[0].is_array() || row[0].is_object() ? 0 : row[0].value_or(0);
        const double time = number(row[1], std::numeric_limits<double>::quiet_NaN());
        if (std::isnan(time) || type < 0 || type > 7 || type == 3)
            continue;
        walker_t cells(row, 2);
        if (auto event = decode_event(type, cells))
            events.emplace(time, std::move(event));
    }
    if (!events.empty())
        anime_record(out, name).events = std::move(events);
}

/// L, H, D and P: numbers only.
void decode_time(char item, const tagged_value_t& value, anime_inf_t& anime)
{
    const bool numeric = value.is_number();
    anime_sequence_t* sequence = anime.sequence.get();
    const double seconds = numeric ? value.value_or(0.0) : 0.0;
    switch (item) {
    case 'L':
        if (numeric && sequence)
            sequence->lead = seconds;
        break;
    case 'H':
        if (numeric && sequence) {
            sequence->hit = seconds;
            sequence->has_hit = true;
        }
        break;
    case 'D':
        if (numeric && sequence) {
            sequence->end = seconds;
            sequence->has_hit = true;
        }
        break;
    case 'P':
        if (numeric)
            anime.height = value.value_or(std::numeric_limits<float>::quiet_NaN());
        break;
    default: break;
    }
}

void decode_keyed_anime(const tagged_value_t& value, definition_t& out, const string_t& name)
{
    for (const tagged_member_t& item : value.members()) {
        if (item.key.size() != 2)
            continue;
        const char which = item.key[1];
        switch (which) {
        case 'A': decode_parts(item.value, out, name); break;
        case 'E': decode_events(item.value, out, name); break;
        case 'L':
        case 'H':
        case 'D':
        case 'P': decode_time(which, item.value, anime_record(out, name)); break;
        default: break;
        }
    }
    const auto found = out.animations.find(name);
    if (found == out.animations.end() || !found->second->sequence)
        return;
    anime_sequence_t& sequence = *found->second->sequence;
    if (sequence.lead > 0) {
        sequence.hit += sequence.lead;
        sequence.end += sequence.lead;
    } else if (sequence.lead < 0) {
        sequence.lead = -sequence.lead;
    }
}

void decode_entry(std::string_view key, const tagged_value_t& value, definition_t& out,
                  int sprite_mark, int model_mark)
{
    if (key.size() == 2 && key[0] == '.') {
        switch (key[1]) {
        case 'l': decode_locators(value, out); break;
        case 's': decode_shadow_locators(value, out); break;
        case 'a': decode_accessory_locators(value, out); break;
        case 'r': decode_locus(value, out); break;
        case 'f': decode_faces(value, out); break;
        default: break;
        }
        return;
    }
    const string_t name = narrow_from_u8(key);
    out.sprite_mark = sprite_mark;
    out.model_mark = model_mark;
    if (value.is_object())
        decode_keyed_anime(value, out, name);
    else
        decode_parts(value, out, name);
}

} // namespace

string_t definition_t::locator(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= locators.size())
        return {};
    return locators[index];
}

definition_t& shared_t::find(std::int32_t kind, const wstring_t& name)
{
    return kinds[kind][name];
}

const definition_t* shared_t::lookup(std::int32_t kind, const wstring_t& name) const
{
    const auto of_kind = kinds.find(kind);
    if (of_kind == kinds.end())
        return nullptr;
    const auto found = of_kind->second.find(name);
    return found == of_kind->second.end() ? nullptr : &found->second;
}

std::size_t shared_t::size() const
{
    std::size_t count = 0;
    for (const auto& [kind, names] : kinds)
        count += names.size();
    return count;
}

void decode_definitions(const tagged_value_t& root, shared_t& out)
{
    for (const tagged_member_t& section : root.members()) {
        if (section.key.size() != 1 || !section.value.is_object())
            continue;
        const char letter = section.key[0];
        const bool model = letter == 'm';
        const bool sprite = letter == 's';
        const std::int32_t kind = model ? 'M' : sprite ? 'S' : static_cast<signed char>(letter);
        for (const tagged_member_t& puppet : section.value.members()) {
            if (!puppet.value.is_object() || puppet.value.size() == 0)
                continue;
            definition_t& definition = out.find(kind, wide_from_u8(puppet.key));
            for (const tagged_member_t& entry : puppet.value.members())
                decode_entry(entry.key, entry.value, definition, sprite, model);
        }
    }
}

void load_definitions(shared_t& out)
{
    decode_definitions(tagged_value_t::load(CreateFileName(file_row::data, u"btPuppet")), out);
}

std::shared_ptr<shared_t> shared_definitions()
{
    static std::weak_ptr<shared_t> live;
    if (auto set = live.lock())
        return set;
    auto set = std::make_shared<shared_t>();
    load_definitions(*set);
    live = set;
    return set;
}

} // namespace pellmar::puppet
