#include "data_compiler/source.h"

#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_format.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

namespace data_compiler {
namespace {

using json = nlohmann::json;

/// Copies what the JSON parser meets into a tagged value.
class tagged_sink_t : public nlohmann::json_sax<json> {
public:
    bytes_t finish() { return writer_.finish(); }

    bool null() override { return put(tagged_value_t()); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(std::int64_t value) override { return put(value); }
    bool number_unsigned(std::uint64_t value) override { return put(value); }
    bool number_float(double value, const std::string&) override { return put(value); }
    bool string(std::string& value) override { return put(value); }
    bool binary(json::binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(&binary_writer_t::begin_object); }
    bool start_array(std::size_t) override { return open(&binary_writer_t::begin_array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(std::string& key) override
    {
        if (!keys_.back().insert(key).second)
            throw mistake_t(in_quotes(key) + " stands twice in one object");
        return put(key);
    }

    bool parse_error(std::size_t, const std::string&, const json::exception& error) override
    {
        const std::string_view text = error.what();
        throw mistake_t(std::string(text.substr(text.find("] ") + 2)));
    }

private:
    template <class T>
    bool put(const T& value)
    {
        writer_.put(value);
        return true;
    }

    bool open(void (binary_writer_t::*begin)())
    {
        if (keys_.size() == tagged_format::max_depth)
            throw mistake_t("the values nest too deeply");
        (writer_.*begin)();
        keys_.emplace_back();
        return true;
    }

    bool close()
    {
        writer_.end();
        keys_.pop_back();
        return true;
    }

    binary_writer_t writer_;
    std::vector<std::set<std::string>> keys_;
};

constexpr bool allow_comments = true;

} // namespace

std::string in_quotes(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

bytes_t read_whole_file(const platform::path_t& file)
{
    auto bytes = platform::read_file(file);
    if (!bytes)
        throw mistake_t(file.string() + ": the file cannot be read");
    return std::move(*bytes);
}

source_t read_source(const platform::path_t& file)
{
    const bytes_t text = read_whole_file(file);
    return at_place(file, [&] {
        tagged_sink_t sink;
        json::sax_parse(text, &sink, json::input_format_t::json, true, allow_comments);
        return source_t{file, tagged_value_t::parse(sink.finish())};
    });
}

std::vector<platform::path_t> files_below(const platform::path_t& folder)
{
    std::vector<platform::path_t> files;
    if (!platform::is_folder(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::ranges::sort(files, {}, &platform::path_t::native);
    return files;
}

std::map<std::string, std::vector<source_t>> read_sources(const platform::path_t& folder)
{
    std::map<std::string, std::vector<source_t>> sources;
    for (const platform::path_t& file : files_below(folder)) {
        if (file.extension() == ".json")
            sources[file.lexically_relative(folder).begin()->stem()].push_back(read_source(file));
    }
    return sources;
}

void expect_object(const tagged_value_t& value, std::initializer_list<std::string_view> keys)
{
    if (!value.is_object())
        throw mistake_t("an object is expected");
    for (const tagged_member_t& member : value.members()) {
        if (std::ranges::find(keys, member.key) == keys.end())
            throw mistake_t(in_quotes(member.key) + " means nothing here");
    }
}

std::string expect_string(const tagged_value_t& value)
{
    if (!value.is_string())
        throw mistake_t("a string is expected");
    return *value.as_string();
}

} // namespace data_compiler
