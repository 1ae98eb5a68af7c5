#include "corex/formats/tagged_value.h"
#include "corex/formats/binary_writer.h"
#include "fuzz/fuzz.h"

#include <cstdlib>

namespace {

void read_every_way(const tagged_value_t& value)
{
    value.get_int();
    value.get_uint64();
    value.get_float();
    value.get_bool();
    value.as_wide();
    for (const tagged_value_t& element : value.elements())
        read_every_way(element);
    for (const tagged_member_t& member : value.members()) {
        member.key_as_int();
        read_every_way(member.value);
    }
}

bytes_t written(const tagged_value_t& value)
{
    binary_writer_t writer;
    writer.put(value);
    return writer.finish();
}

bytes_t document_of_every_type()
{
    binary_writer_t writer;
    writer.begin_object();
    writer.put_array("numbers", std::array{0.0, -300.0, 1.5, 0.1, 1e300});
    writer.put("42", UINT64_MAX);
    writer.put_binary("bytes", bytes_of_text("abc"));
    writer.write_key("inner");
    writer.begin_array();
    writer.put_null();
    writer.begin_object();
    writer.put("numbers", "12.5e3");
    writer.put("on", true);
    return writer.finish();
}

} // namespace

fuzz::target_t fuzz::tagged_value()
{
    const auto run = [](byte_view_t bytes) {
        const tagged_value_t root = tagged_value_t::parse(bytes);
        read_every_way(root);

        // What was read can be written, and reads back the same.
        const bytes_t copy = written(root);
        if (written(tagged_value_t::parse(copy)) != copy)
            std::abort();
    };
    return {run, [] { return std::vector<bytes_t>{document_of_every_type()}; }};
}
