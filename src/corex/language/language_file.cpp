#include "corex/language/language_file.h"

#include "corex/language/font_desc.h"
#include "corex/text.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using json = nlohmann::json;

/// Whether the next CBOR item is whole, shallow, and of stated lengths throughout. The library
/// recurses without limit, so it sees only documents that pass.
bool skip_item(byte_reader_t& reader, int depth_left)
{
    enum major_type { byte_string = 2, text_string = 3, array = 4, map = 5, tag = 6 };
    constexpr int first_sized_argument = 24;
    constexpr int last_sized_argument = 27;

    const std::uint8_t head = reader.u8();
    const int type = head >> 5;
    std::uint64_t argument = head & 0x1F;
    if (argument > last_sized_argument || type == tag || depth_left == 0)
        return false;
    if (argument >= first_sized_argument) {
        const std::size_t size = std::size_t{1} << (argument - first_sized_argument);
        argument = 0;
        for (const std::uint8_t byte : reader.bytes(size))
            argument = argument << 8 | byte;
    }

    if (type == byte_string || type == text_string)
        return reader.skip(argument);
    if (type != array && type != map)
        return reader.ok();
    const std::size_t items_each = type == map ? 2 : 1;
    if (!reader.expect(argument, items_each))
        return false;
    for (std::uint64_t i = 0; i < argument * items_each; ++i) {
        if (!skip_item(reader, depth_left - 1))
            return false;
    }
    return true;
}

json decode(byte_view_t bytes)
{
    constexpr int deepest_nesting = 16;
    byte_reader_t reader(bytes);
    if (!skip_item(reader, deepest_nesting) || !reader.at_end())
        throw std::runtime_error("not a whole CBOR document");
    return json::from_cbor(bytes.begin(), bytes.end());
}

/// A value with the path that leads to it, for messages. Its readers throw on a wrong value.
class field_t {
public:
    field_t(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

    void require(bool condition, const std::string& wanted) const
    {
        if (!condition)
            throw std::runtime_error((path_.empty() ? "the document" : path_) + ": " + wanted);
    }

    bool is_object() const { return value_.is_object(); }

    /// Calls `visit(key, field)` for each member.
    void each_member(const std::function<void(const std::string&, const field_t&)>& visit) const
    {
        require(is_object(), "must be an object");
        for (const auto& [key, member] : value_.items())
            visit(key, field_t(member, path_.empty() ? key : path_ + "." + key));
    }

    /// The elements of an array; any other value is a list of itself.
    std::vector<field_t> list() const
    {
        if (!value_.is_array())
            return {*this};
        std::vector<field_t> elements;
        for (const json& element : value_)
            elements.emplace_back(element, path_ + "[" + std::to_string(elements.size()) + "]");
        return elements;
    }

    bool has(const char* key) const { return value_.contains(key); }

    std::string text() const
    {
        require(value_.is_string(), "must be text");
        return value_.get<std::string>();
    }

    std::u16string wide() const { return utf8_to_wide(text()); }

    /// Text that becomes part of a path.
    std::u16string plain_name() const
    {
        const std::string name = text();
        const bool plain = !name.empty() && name.front() != '.' &&
                           name.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos;
        require(plain, "must be a plain file name");
        return wide();
    }

    bool flag() const
    {
        require(value_.is_boolean(), "must be true or false");
        return value_.get<bool>();
    }

    float real(double low, double high) const
    {
        require(value_.is_number(), "must be a number");
        require(value_.get<double>() >= low && value_.get<double>() <= high, "is out of range");
        return value_.get<float>();
    }

    std::uint16_t positive_integer(std::uint16_t high) const
    {
        require(value_.is_number_integer(), "must be a whole number");
        return static_cast<std::uint16_t>(real(1, high));
    }

    float point_size() const { return real(1, 200); }

private:
    const json& value_;
    std::string path_;
};

font_entry_t read_font_entry(const field_t& object)
{
    font_entry_t entry;
    object.each_member([&](const std::string& key, const field_t& field) {
        if (key == "face")
            entry.face = field.wide();
        else if (key == "alternate_face")
            entry.alternate_face = field.wide();
        else if (key == "fixed_face")
            entry.fixed_face = field.wide();
        else if (key == "weight")
            entry.weight = field.positive_integer(1000);
        else if (key == "scale")
            entry.scale = field.real(0.1, 10);
    });
    return entry;
}

void read_fonts(const field_t& object, language_t& language)
{
    object.each_member([&](const std::string& role, const field_t& choices) {
        choices.require(std::ranges::count(font_role_names(), role) != 0, "is no font role");
        for (const field_t& choice : choices.list())
            language.fonts[role].push_back(read_font_entry(choice));
    });
}

void read_setting(const std::string& key, const field_t& field, language_t& language)
{
    if (key == "langid") {
        language.langid = field.positive_integer(0xFFFF);
    } else if (key == "name") {
        language.name = field.plain_name();
    } else if (key == "caption") {
        language.caption = field.wide();
    } else if (key == "locale") {
        language.locale = field.text();
    } else if (key == "ui_text") {
        language.ui_text = field.plain_name();
    } else if (key == "code_page") {
        language.code_page = field.positive_integer(0xFFFF);
        const bool usable =
            language.code_page != CP_THREAD_ACP && is_known_code_page(language.code_page);
        field.require(usable, "is no known code page");
    } else if (key == "word_wrap") {
        language.word_wrap = field.flag();
    } else if (key == "halfwidth") {
        language.halfwidth = field.flag();
    } else if (key == "glyph_offset") {
        language.glyph_offset = field.real(-1, 1);
    } else if (key == "dialog_font_size") {
        language.dialog_font_size = field.point_size();
    } else if (key == "face") {
        language.face = field.wide();
    } else if (key == "fonts") {
        read_fonts(field, language);
    }
}

language_t read_language(const field_t& root)
{
    language_t language{.locale = {}};
    root.each_member(
        [&](const std::string& key, const field_t& field) { read_setting(key, field, language); });
    for (const char* key : {"langid", "name", "caption"})
        root.require(root.has(key), std::string("lacks \"") + key + "\"");
    return language;
}

void read_text(const std::string& key, const field_t& field, ui_text_table_t& table)
{
    if (key == "caption")
        table.caption = field.wide();
    else if (key == "font_size")
        table.font_size = field.point_size();
    else
        table.texts[utf8_to_wide(key)] = field.wide();
}

ui_text_section_t read_section(const field_t& object)
{
    ui_text_section_t section;
    object.each_member([&](const std::string& name, const field_t& entry) {
        if (!entry.is_object())
            return read_text(name, entry, section[""]);
        ui_text_table_t& table = section[name];
        entry.each_member(
            [&](const std::string& key, const field_t& field) { read_text(key, field, table); });
    });
    return section;
}

ui_text_document_t read_document(const field_t& root)
{
    ui_text_document_t document;
    root.each_member([&](const std::string& name, const field_t& section) {
        document[name] = read_section(section);
    });
    return document;
}

template <class Work>
auto attempt(std::string& error, Work work) -> std::optional<decltype(work())>
{
    try {
        return work();
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

} // namespace

bool is_language_file_name(std::string_view file_name)
{
    const std::string name = lower_case(file_name);
    return name.starts_with("lang_") && name.ends_with(".bin");
}

std::optional<language_t> read_language_file(byte_view_t bytes, std::string& error)
{
    return attempt(error, [&] { return read_language({decode(bytes), ""}); });
}

std::optional<ui_text_document_t> read_ui_text_file(byte_view_t bytes, std::string& error)
{
    return attempt(error, [&] { return read_document({decode(bytes), ""}); });
}

std::optional<bytes_t> write_language_file(std::string_view file_name, std::string_view json_text,
                                           std::string& error)
{
    constexpr bool allow_exceptions = true;
    constexpr bool ignore_comments = true;
    return attempt(error, [&] {
        bytes_t bytes =
            json::to_cbor(json::parse(json_text, nullptr, allow_exceptions, ignore_comments));
        if (is_language_file_name(file_name))
            read_language({decode(bytes), ""});
        else
            read_document({decode(bytes), ""});
        return bytes;
    });
}
