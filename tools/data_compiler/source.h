#pragma once

#include "corex/bytes.h"
#include "corex/formats/tagged_value.h"
#include "platform/file.h"

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace data_compiler {

/// A mistake in the sources. Its text says where, from the file down to the field.
class mistake_t : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Runs `work`, putting `place` in front of any mistake that it finds.
template <class Work>
auto at_place(const std::string& place, const Work& work)
{
    try {
        return work();
    } catch (const mistake_t& mistake) {
        throw mistake_t(place + ": " + mistake.what());
    }
}

/// `text` in double quotes, for messages.
std::string in_quotes(std::string_view text);

/// One JSON file. The compiler holds its content as a tagged value.
struct source_t {
    std::string file;
    tagged_value_t root;
};

/// JSON, with comments allowed and repeated keys refused.
source_t read_source(const platform::path_t& file);

/// The sources of a folder by what they describe: NAME.json, then all JSON files below NAME/.
std::map<std::string, std::vector<source_t>> read_sources(const platform::path_t& folder);

/// Every file below `folder`, sorted.
std::vector<platform::path_t> files_below(const platform::path_t& folder);

bytes_t read_whole_file(const platform::path_t& file);

/// Refuses anything but an object whose keys are all among `keys`.
void expect_object(const tagged_value_t& value, std::initializer_list<std::string_view> keys);
std::string expect_string(const tagged_value_t& value);

} // namespace data_compiler
