#include "data_compiler/tagged_file.h"

#include "corex/formats/binary_writer.h"

#include <algorithm>
#include <limits>

namespace data_compiler {
namespace {

/// A value with the way to it: its file, keys and indexes.
struct placed_t {
    std::string place;
    tagged_value_t value;
};

using placed_list_t = std::vector<placed_t>;

bool is_expression(std::string_view text)
{
    return text.starts_with('=') && !text.starts_with("==");
}

std::string_view without_escape(std::string_view text)
{
    return text.substr(text.starts_with("=="));
}

class merger_t {
public:
    explicit merger_t(const constants_t& constants) : constants_(constants) {}

    bytes_t write_document(const placed_list_t& roots)
    {
        if (std::ranges::all_of(roots, &tagged_value_t::is_array, &placed_t::value))
            write_arrays(roots);
        else
            write(roots);
        return writer_.finish();
    }

private:
    /// Writes the one value that several files give for the same key.
    void write(const placed_list_t& values)
    {
        if (std::ranges::all_of(values, &tagged_value_t::is_object, &placed_t::value))
            write_objects(values);
        else if (values.size() > 1)
            throw mistake_t(values[1].place + ": already given in " + values[0].place);
        else if (values[0].value.is_array())
            write_arrays(values);
        else
            at_place(values[0].place, [&] { write_scalar(values[0].value); });
    }

    void write_arrays(const placed_list_t& arrays)
    {
        const auto scope = writer_.array();
        for (const auto& [place, array] : arrays) {
            for (std::size_t i = 0; i < array.size(); ++i)
                write({{place + ": element " + std::to_string(i), array[i]}});
        }
    }

    void write_objects(const placed_list_t& objects)
    {
        std::vector<std::string> order;
        std::map<std::string, placed_list_t> members;
        for (const placed_t& object : objects) {
            for (const tagged_member_t& member : object.value.members()) {
                const std::string place = object.place + ": " + in_quotes(member.key);
                const std::string key = at_place(place, [&] { return key_text(member.key); });
                if (!members.contains(key))
                    order.push_back(key);
                members[key].push_back({place, member.value});
            }
        }

        const auto scope = writer_.object();
        for (const std::string& key : order) {
            writer_.write_key(key);
            write(members[key]);
        }
    }

    std::string key_text(std::string_view key) const
    {
        return is_expression(key) ? std::to_string(constants_.evaluate(key.substr(1)))
                                  : std::string(without_escape(key));
    }

    void write_scalar(const tagged_value_t& value)
    {
        if (value.is_unsigned())
            return write_natural(*value.get_uint64());
        if (!value.is_string())
            return writer_.put(value);

        const std::string text = *value.as_string();
        if (!is_expression(text))
            return writer_.put(without_escape(text));
        const std::int64_t number = constants_.evaluate(std::string_view(text).substr(1));
        return number < 0 ? writer_.put(number) : write_natural(number);
    }

    /// The game reads most numbers as signed words, so only larger ones are marked unsigned.
    void write_natural(std::uint64_t number)
    {
        if (number <= std::numeric_limits<std::int32_t>::max())
            writer_.put_signed(static_cast<std::int64_t>(number));
        else
            writer_.put_unsigned(number);
    }

    const constants_t& constants_;
    binary_writer_t writer_;
};

} // namespace

bytes_t compile_tagged_file(std::span<const source_t> sources, const constants_t& constants)
{
    placed_list_t roots;
    for (const source_t& source : sources)
        roots.push_back({source.file, source.root});
    return merger_t(constants).write_document(roots);
}

} // namespace data_compiler
