#include "data_compiler/schema.h"

#include <algorithm>

namespace data_compiler {
namespace {

struct field_type_t {
    std::string_view name;
    field_kind_t kind;
    std::size_t unit_size;
    bool is_sized = false; ///< The field says how many units it has.
};

using enum field_kind_t;

constexpr field_type_t field_types[] = {
    {"i8", signed_integer, 1},
    {"i16", signed_integer, 2},
    {"i32", signed_integer, 4},
    {"i64", signed_integer, 8},
    {"u8", unsigned_integer, 1},
    {"u16", unsigned_integer, 2},
    {"u32", unsigned_integer, 4},
    {"u64", unsigned_integer, 8},
    {"f32", real, 4},
    {"f64", real, 8},
    {"text", text, 1, true},
    {"wtext", wide_text, 2, true},
    {"pad", padding, 1, true},
};

constexpr std::int64_t largest_amount = 1 << 20;

class layout_reader_t {
public:
    explicit layout_reader_t(const constants_t& constants) : constants_(constants) {}

    /// Lays out the "fields" of `definition`. Its "size", when it has one, must hold them.
    void read_record(const tagged_value_t& definition, field_t& record) const
    {
        if (definition["fields"].elements().empty())
            throw mistake_t("\"fields\" must list the fields");

        for (const tagged_value_t& member : definition["fields"].elements()) {
            const std::string name = member["name"].as_string().value_or("");
            const std::string place =
                name.empty() ? std::to_string(record.fields.size() + 1) : in_quotes(name);
            at_place("field " + place, [&] { add_field(member, record); });
        }

        const std::size_t size = amount(definition, "size").value_or(record.size);
        if (size < record.size || size == 0)
            throw mistake_t("the fields take " + std::to_string(record.size) + " bytes, not " +
                            std::to_string(size));
        record.size = size;
    }

private:
    void add_field(const tagged_value_t& definition, field_t& record) const
    {
        field_t field = read_field(definition);
        const bool is_taken = std::ranges::count(record.fields, field.name, &field_t::name) > 0;
        if (field.kind != padding && (field.name.empty() || is_taken))
            throw mistake_t("a field needs a name of its own");

        field.offset = amount(definition, "at").value_or(record.size);
        if (field.offset < record.size && !definition["alias"].value_or(false))
            throw mistake_t("the fields before it end at " + std::to_string(record.size));

        record.size = std::max(record.size, field.offset + field.size * field.count.value_or(1));
        record.fields.push_back(std::move(field));
    }

    field_t read_field(const tagged_value_t& definition) const
    {
        expect_object(definition, {"name", "type", "size", "count", "at", "alias", "values",
                                   "flags", "default", "fields"});
        field_t field;
        field.name = definition["name"].as_string().value_or("");
        field.count = amount(definition, "count");
        field.names = definition.find("flags") ? definition["flags"] : definition["values"];
        field.default_value = definition["default"];
        if (definition.find("fields"))
            read_record(definition, field);
        else
            read_type(definition, field);
        return field;
    }

    void read_type(const tagged_value_t& definition, field_t& field) const
    {
        const std::string name = definition["type"].as_string().value_or("");
        const auto* type = std::ranges::find(field_types, name, &field_type_t::name);
        if (type == std::end(field_types))
            throw mistake_t(in_quotes(name) + " is no type");

        const auto units = amount(definition, "size");
        if (units.has_value() != type->is_sized)
            throw mistake_t(name + (type->is_sized ? " needs a \"size\"" : " takes no \"size\""));
        field.kind = type->kind;
        field.size = type->unit_size * units.value_or(1);
    }

    std::optional<std::size_t> amount(const tagged_value_t& definition, std::string_view key) const
    {
        if (!definition.find(key))
            return {};
        const std::int64_t value =
            at_place(in_quotes(key), [&] { return constants_.evaluate(definition[key]); });
        if (value < 0 || value > largest_amount)
            throw mistake_t(in_quotes(key) + " is out of range");
        return value;
    }

    const constants_t& constants_;
};

} // namespace

schema_t read_schema(const std::string& table, const source_t& source, const constants_t& constants)
{
    return at_place(source.file, [&] {
        expect_object(source.root, {"size", "fields", "path", "header", "unique"});
        schema_t schema;
        schema.path = source.root["path"].as_string().value_or("data/" + table + ".dat");
        schema.has_header = source.root["header"].value_or(true);
        schema.unique = source.root["unique"].value_or(false);
        layout_reader_t(constants).read_record(source.root, schema.row);
        return schema;
    });
}

} // namespace data_compiler
