#include "data_compiler/commands.h"

#include "corex/code_page.h"
#include "corex/files/game_path.h"
#include "corex/files/pak_archive.h"
#include "corex/language/language_file.h"
#include "corex/text.h"
#include "data_compiler/table.h"
#include "data_compiler/tagged_file.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace data_compiler {
namespace {

/// Deflating these gains too little for the time that it takes.
constexpr std::string_view stored_extensions[] = {".png", ".jpg", ".ogg", ".wav"};

void write_file(const platform::path_t& file, byte_view_t bytes)
{
    if (const auto result = platform::replace_file(file, bytes); !result)
        throw mistake_t(file.string() + ": " + std::strerror(result.error));
}

constants_t read_constants(const platform::path_t& folder)
{
    constants_t constants;
    for (const auto& [name, sources] : read_sources(folder)) {
        for (const source_t& source : sources)
            constants.add(source);
    }
    constants.check();
    return constants;
}

/// The files that are about to be written or packed, no two of them under one name.
class file_set_t {
public:
    void add(const std::string& origin, const std::string& name, bytes_t bytes)
    {
        const auto [other, is_new] = origins_.emplace(game_path_key(utf8_to_wide(name)), origin);
        if (!is_new)
            throw mistake_t(origin + ": " + in_quotes(name) + " also comes from " + other->second);

        const std::string extension = lower_case(platform::path_t(name).extension().native());
        entries_.push_back(
            {name, std::move(bytes), std::ranges::count(stored_extensions, extension) == 0});
    }

    const std::vector<archive_entry_t>& entries() const { return entries_; }

private:
    std::map<std::u16string, std::string> origins_;
    std::vector<archive_entry_t> entries_;
};

void add_tables(const platform::path_t& folder, const constants_t& constants, file_set_t& files)
{
    const auto schemas = read_sources(folder / "schemas");
    auto tables = read_sources(folder / "tables");
    for (const auto& [name, sources] : tables) {
        if (!schemas.contains(name))
            throw mistake_t(sources.front().file + ": there is no schemas/" + name + ".json");
    }
    for (const auto& [name, sources] : schemas) {
        if (sources.size() > 1)
            throw mistake_t(sources.back().file + ": a table has one schema");
        const auto like = sources.front().root["like"].as_string();
        if (like && !schemas.contains(*like))
            throw mistake_t(sources.front().file + ": there is no schemas/" + *like + ".json");
        const schema_t schema =
            read_schema(name, schemas.at(like.value_or(name)).front(), constants);
        files.add(sources.front().file, schema.path,
                  compile_table(schema, tables[name], constants));
    }
}

} // namespace

void compile_data(const platform::path_t& sources, const platform::path_t& out)
{
    const constants_t constants = read_constants(sources / "constants");
    file_set_t files;
    add_tables(sources, constants, files);
    for (const auto& [name, parts] : read_sources(sources / "tagged"))
        files.add(parts.front().file, "data/" + name + ".dat",
                  compile_tagged_file(parts, constants));

    platform::create_folders(out);
    for (const archive_entry_t& file : files.entries())
        write_file(out / file.name, file.bytes);
}

void compile_language(const platform::path_t& source, const platform::path_t& out)
{
    // Only the compiler's own reader refuses a repeated key.
    read_source(source);
    std::string error;
    const bytes_t json = read_whole_file(source);
    const auto bytes = write_language_file(out.filename().native(), text_of_bytes(json), error);
    if (!bytes)
        throw mistake_t(source.native() + ": " + error);
    write_file(out, *bytes);
}

void pack(const platform::path_t& list, const platform::path_t& out)
{
    file_set_t files;
    std::istringstream lines(std::string(text_of_bytes(read_whole_file(list))));
    for (std::string line; std::getline(lines, line);) {
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos) {
            const std::string file = line.substr(0, tab);
            files.add(file, line.substr(tab + 1), read_whole_file(file));
        } else if (platform::is_folder(line)) {
            for (const platform::path_t& file : files_below(line))
                files.add(file, file.lexically_relative(line), read_whole_file(file));
        } else if (!line.empty()) {
            throw mistake_t(line + ": there is no such folder");
        }
    }
    write_file(out, write_archive(files.entries()));
}

} // namespace data_compiler
