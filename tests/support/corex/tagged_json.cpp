#include "support/corex/tagged_json.h"

#include "corex/formats/binary_writer.h"

#include <nlohmann/json.hpp>

namespace support {
namespace {

void write(binary_writer_t& writer, const nlohmann::ordered_json& json)
{
    if (json.is_object()) {
        const auto scope = writer.object();
        for (const auto& [key, value] : json.items()) {
            writer.write_key(key);
            write(writer, value);
        }
    } else if (json.is_array()) {
        const auto scope = writer.array();
        for (const auto& value : json)
            write(writer, value);
    } else if (json.is_string()) {
        writer.put(json.get<std::string>());
    } else if (json.is_number_float()) {
        writer.put(json.get<double>());
    } else if (json.is_number_unsigned()) {
        writer.put(json.get<std::uint64_t>());
    } else if (json.is_number_integer()) {
        writer.put(json.get<std::int64_t>());
    } else if (json.is_boolean()) {
        writer.put(json.get<bool>());
    } else {
        writer.put_null();
    }
}

} // namespace

std::vector<std::uint8_t> tagged_from_json(std::string_view json)
{
    binary_writer_t writer;
    write(writer, nlohmann::ordered_json::parse(json));
    return writer.finish();
}

} // namespace support
