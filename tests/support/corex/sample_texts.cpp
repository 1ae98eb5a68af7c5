#include "support/corex/sample_texts.h"

#include "corex/code_page.h"
#include "support/platform/project_folders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace support {

bool is_japanese(char32_t c)
{
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF60);
}

namespace {

namespace fs = std::filesystem;

bool has_japanese(std::string_view utf8)
{
    const std::u16string wide = utf8_to_wide(utf8);
    return std::ranges::any_of(wide, [](char16_t unit) { return is_japanese(unit); });
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// The quoted strings of a Lua or C++ source, comments left out: Lua's `--` and long brackets,
/// C++'s `//` and `/* */`. Escapes stay as they are written.
std::vector<std::string> string_literals(const std::string& source, bool lua)
{
    std::vector<std::string> found;
    std::size_t at = 0;
    const auto long_bracket = [&](std::size_t from) -> std::size_t {
        // `[[` or `[==[`: the length of the opener, or 0.
        if (!lua || source[from] != '[')
            return 0;
        std::size_t end = from + 1;
        while (end < source.size() && source[end] == '=')
            ++end;
        return end < source.size() && source[end] == '[' ? end - from + 1 : 0;
    };
    while (at < source.size()) {
        const char c = source[at];
        const bool line_comment = lua ? source.compare(at, 2, "--") == 0
                                      : source.compare(at, 2, "//") == 0;
        if (line_comment) {
            const std::size_t opener = lua ? long_bracket(at + 2) : 0;
            if (opener) {
                const std::string closer = "]" + std::string(opener - 2, '=') + "]";
                const std::size_t end = source.find(closer, at + 2 + opener);
                at = end == std::string::npos ? source.size() : end + closer.size();
            } else {
                at = source.find('\n', at);
            }
            continue;
        }
        if (!lua && source.compare(at, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", at + 2);
            at = end == std::string::npos ? source.size() : end + 2;
            continue;
        }
        if (const std::size_t opener = long_bracket(at)) {
            const std::string closer = "]" + std::string(opener - 2, '=') + "]";
            const std::size_t end = source.find(closer, at + opener);
            const std::size_t stop = end == std::string::npos ? source.size() : end;
            found.push_back(source.substr(at + opener, stop - at - opener));
            at = stop + closer.size();
            continue;
        }
        if (c != '"' && c != '\'') {
            ++at;
            continue;
        }
        std::string literal;
        for (++at; at < source.size() && source[at] != c && source[at] != '\n'; ++at) {
            if (source[at] == '\\' && at + 1 < source.size())
                literal += source[at++];
            literal += source[at];
        }
        ++at;
        if (c == '"' || lua)
            found.push_back(std::move(literal));
    }
    return found;
}

void json_strings(const nlohmann::json& value, std::vector<std::string>& out)
{
    if (value.is_string()) {
        // A leading "=" makes an integer expression, no text.
        if (const std::string& text = value.get_ref<const std::string&>(); !text.starts_with("="))
            out.push_back(text);
    } else if (value.is_structured()) {
        for (const auto& item : value)
            json_strings(item, out);
    }
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// What an SVG writes as words: the text between its tags.
std::vector<std::string> svg_words(const std::string& source)
{
    std::vector<std::string> words;
    for (std::size_t at = source.find('>'); at != std::string::npos; at = source.find('>', at)) {
        const std::size_t end = source.find('<', ++at);
        if (end == std::string::npos)
            break;
        words.push_back(source.substr(at, end - at));
        at = end;
    }
    return words;
}

std::vector<fs::path> files_under(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

/// Every Japanese text of the sample, with the file it is written in. A file of the Japanese pack
/// is Japanese throughout; elsewhere a text is Japanese when it holds kana or kanji.
} // namespace

std::vector<sample_text_t> sample_japanese_texts()
{
    const fs::path sample = support::source_folder() / "sample";
    std::vector<sample_text_t> texts;
    const auto add = [&](const fs::path& file, const std::vector<std::string>& pieces) {
        for (const std::string& piece : pieces) {
            if (has_japanese(piece))
                texts.push_back({fs::relative(file, sample).generic_string(), piece});
        }
    };
    for (const fs::path& file : files_under(sample)) {
        const std::string name = fs::relative(file, sample).generic_string();
        const std::string extension = file.extension().string();
        const bool japanese = name.starts_with("languages/ja/") || name.find("_ja.") != name.npos ||
                              name.starts_with("doc/ja/");
        if (extension == ".lua" || (extension == ".cpp" && name.starts_with("generators/")))
            add(file, string_literals(read_file(file), extension == ".lua"));
        else if (extension == ".json" && japanese) {
            std::vector<std::string> strings;
            json_strings(nlohmann::json::parse(read_file(file), nullptr, true, true), strings);
            add(file, strings);
        } else if (extension == ".svg" && japanese)
            add(file, svg_words(read_file(file)));
        else if (japanese || extension == ".desktop")
            add(file, lines_of(read_file(file)));
    }
    return texts;
}

} // namespace support
