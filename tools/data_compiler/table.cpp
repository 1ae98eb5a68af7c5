#include "data_compiler/table.h"

#include "corex/code_page.h"
#include "corex/formats/fld.h"

#include <algorithm>
#include <cstring>

namespace data_compiler {
namespace {

using slot_t = std::span<std::uint8_t>;

/// Ids and colours are written in hexadecimal, so a signed word may also use its top bit.
bool fits(const field_t& field, std::int64_t value)
{
    if (field.size == sizeof value)
        return true;
    const std::int64_t range = std::int64_t{1} << 8 * field.size;
    const bool is_signed = field.kind == field_kind_t::signed_integer;
    const std::int64_t lowest = is_signed ? -range / 2 : 0;
    return value >= lowest && value < (is_signed && field.size < 4 ? range / 2 : range);
}

/// Writes values into a zeroed row.
class row_writer_t {
public:
    explicit row_writer_t(const constants_t& constants) : constants_(constants) {}

    /// An empty `value` writes the defaults.
    void write_record(const field_t& record, const tagged_value_t& value, slot_t slot) const
    {
        if (!value.is_object() && !value.is_empty())
            throw mistake_t("an object is expected");
        for (const tagged_member_t& member : value.members()) {
            if (std::ranges::count(record.fields, member.key, &field_t::name) == 0)
                throw mistake_t("there is no field " + in_quotes(member.key));
        }

        for (const field_t& field : record.fields) {
            const tagged_value_t* given = value.find(field.name);
            at_place("field " + in_quotes(field.name), [&] {
                write_field(field, given ? *given : field.default_value,
                            slot.subspan(field.offset));
            });
        }
    }

private:
    void write_field(const field_t& field, const tagged_value_t& value, slot_t slot) const
    {
        if (!field.count)
            return write_element(field, value, slot);

        const std::vector<tagged_value_t> elements = elements_of(field, value);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            at_place("element " + std::to_string(i),
                     [&] { write_element(field, elements[i], slot.subspan(i * field.size)); });
        }
    }

    /// An array gives the first elements, and an object gives them by index. A default that is a
    /// single number or text stands for every element not given.
    std::vector<tagged_value_t> elements_of(const field_t& field, const tagged_value_t& value) const
    {
        const tagged_value_t& filler = field.default_value;
        std::vector elements(*field.count, filler.is_scalar() ? filler : tagged_value_t());
        if (value.is_scalar() && &value != &filler)
            throw mistake_t("an array is expected");
        if (value.elements().size() > elements.size())
            throw mistake_t("there is room for " + std::to_string(elements.size()) + " elements");

        std::ranges::copy(value.elements(), elements.begin());
        for (const auto& [key, element] : value.members()) {
            const auto index = static_cast<std::uint64_t>(constants_.evaluate(key));
            if (index >= elements.size())
                throw mistake_t("there is no element " + in_quotes(key));
            elements[index] = element;
        }
        return elements;
    }

    void write_element(const field_t& field, const tagged_value_t& value, slot_t slot) const
    {
        if (field.kind == field_kind_t::record)
            return write_record(field, value, slot);
        if (value.is_empty())
            return;

        switch (field.kind) {
        case field_kind_t::signed_integer:
        case field_kind_t::unsigned_integer: return write_integer(field, value, slot);
        case field_kind_t::real: return write_real(field, value, slot);
        case field_kind_t::text: return write_text(field, expect_string(value), slot);
        case field_kind_t::wide_text:
            return write_text(field, utf8_to_wide(expect_string(value)), slot);
        default: throw mistake_t("padding takes no value");
        }
    }

    void write_integer(const field_t& field, const tagged_value_t& value, slot_t slot) const
    {
        const std::int64_t number = constants_.evaluate(value, field.names);
        if (!fits(field, number))
            throw mistake_t(std::to_string(number) + " does not fit");
        std::memcpy(slot.data(), &number, field.size);
    }

    void write_real(const field_t& field, const tagged_value_t& value, slot_t slot) const
    {
        if (!value.is_number() && !value.is_string())
            throw mistake_t("a number is expected");

        // Text that spells a real, such as "nan", stands for it; other text is an expression.
        const auto spelled = value.get_double();
        const double number =
            spelled ? *spelled : static_cast<double>(constants_.evaluate(value, field.names));
        const auto narrow = static_cast<float>(number);
        if (field.size == sizeof narrow)
            std::memcpy(slot.data(), &narrow, sizeof narrow);
        else
            std::memcpy(slot.data(), &number, sizeof number);
    }

    template <class Char>
    static void write_text(const field_t& field, const std::basic_string<Char>& text, slot_t slot)
    {
        const std::size_t size = (text.size() + 1) * sizeof(Char);
        if (size > field.size)
            throw mistake_t("the text takes " + std::to_string(size) +
                            " bytes with its end, but has " + std::to_string(field.size));
        std::memcpy(slot.data(), text.c_str(), size);
    }

    const constants_t& constants_;
};

/// "FILE: row 3 (unit.maren)": rows count from 1, and are known by their first field.
std::string row_place(const source_t& source, std::size_t index, const field_t& first_field)
{
    const auto id = source.root[index][first_field.name].as_string();
    return source.file + ": row " + std::to_string(index + 1) + (id ? " (" + *id + ")" : "");
}

} // namespace

bytes_t compile_table(const schema_t& schema, std::span<const source_t> sources,
                      const constants_t& constants)
{
    const field_t& id_field = schema.row.fields.front();
    std::map<std::string, std::string> place_of_id;
    byte_writer_t rows;

    for (const source_t& source : sources) {
        if (!source.root.is_array())
            throw mistake_t(source.file + ": an array of rows is expected");

        for (std::size_t i = 0; i < source.root.size(); ++i) {
            const std::string place = row_place(source, i, id_field);
            bytes_t row(schema.row.size);
            at_place(place, [&] {
                row_writer_t(constants).write_record(schema.row, source.root[i], row);
            });

            const std::string id(text_of_bytes(row).substr(id_field.offset, id_field.size));
            if (const auto [other, is_new] = place_of_id.emplace(id, place);
                schema.unique && !is_new)
                throw mistake_t(place + ": field " + in_quotes(id_field.name) +
                                ": the same as in " + other->second);
            rows.bytes(row);
        }
    }
    return schema.has_header ? pellmar::write_data_table(rows.data(), schema.row.size)
                             : rows.take();
}

} // namespace data_compiler
