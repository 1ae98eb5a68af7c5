// The census of the texts that the code asks for by a fixed number: every battle text, catalog
// text and help text named by a literal or a named constant at its call must be in the sample, in
// English and in Japanese. A missing one shows as an empty box, a bare button or an English line
// on a Japanese screen, so the test names each by its table, number and the file that asks.

#include "corex/files/data_files.h"
#include "corex/formats/tagged_value.h"
#include "corex/language/catalog.h"
#include "corex/language/language.h"
#include "corex/language/ui_text.h"
#include "corex/registry.h"
#include "data/numbered_document.h"
#include "data/text/text_tables.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/platform/project_folders.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
namespace fs = std::filesystem;

/// Where a text is looked up: a table of "btText" or a catalog of the UI text file.
struct text_place_t {
    bool catalog = false;
    std::int32_t table = 0; ///< A `text_table` or a `catalog_t`.
    std::int32_t number = 0;
    auto operator<=>(const text_place_t&) const = default;
};

/// The text-reading functions: what they read when given only a number, or that their first
/// argument names the table; and how many arguments come before the number.
struct reader_t {
    std::string_view name;
    std::optional<text_place_t> place;
    std::size_t leading = 0;
};
constexpr text_place_t log_table{false, static_cast<std::int32_t>(text_table::log)};
const reader_t readers[] = {
    {"bt_menu_text", text_place_t{false, static_cast<std::int32_t>(text_table::menu)}},
    {"bt_text_expand", log_table},
    {"unit_text", log_table},
    {"report_heal", log_table, 1},
    {"report_damage", log_table, 1},
    {"push_battle_log", log_table, 3},
    {"system_text", text_place_t{true, static_cast<std::int32_t>(catalog_t::system)}},
    {"help_text", text_place_t{true, static_cast<std::int32_t>(catalog_t::system)}},
    {"saveload_text", text_place_t{true, static_cast<std::int32_t>(catalog_t::saveload)}},
    {"bt_text_get", std::nullopt},
    {"catalog_text", std::nullopt},
    {"log_text", log_table},
};

/// The tables of a source file whose entries name texts that a reader above is handed in a loop:
/// the table's name and the field of each entry that holds the number.
struct text_list_t {
    std::string_view name;
    text_place_t place;
    std::size_t field = 0;
};
const text_list_t text_lists[] = {
    {"named_bits", log_table, 1}, // The kinds of thing that a detection names.
};

const std::map<std::string, text_place_t> explicit_tables = {
    {"text_table::menu", {false, static_cast<std::int32_t>(text_table::menu)}},
    {"text_table::name", {false, static_cast<std::int32_t>(text_table::name)}},
    {"text_table::log", {false, static_cast<std::int32_t>(text_table::log)}},
    {"catalog_t::app", {true, static_cast<std::int32_t>(catalog_t::app)}},
    {"catalog_t::system", {true, static_cast<std::int32_t>(catalog_t::system)}},
    {"catalog_t::saveload", {true, static_cast<std::int32_t>(catalog_t::saveload)}},
};

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool is_name_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// The integer constants that a file defines, `name = 0x1b;` or `name = 27,` in an enum (or last
/// in it).
std::map<std::string, std::int32_t> file_constants(const std::string& source)
{
    static const std::regex value(R"(^\s*(0x[0-9a-fA-F]+|[0-9]+)\s*[;,}])");
    std::map<std::string, std::int32_t> constants;
    for (std::size_t at = source.find('='); at != std::string::npos;
         at = source.find('=', at + 1)) {
        constexpr std::string_view operators = "=!<>+-*/|&^";
        if (at == 0 || source[at + 1] == '=' ||
            operators.find(source[at - 1]) != std::string_view::npos)
            continue;
        std::size_t end = at;
        while (end > 0 && source[end - 1] == ' ')
            --end;
        std::size_t begin = end;
        while (begin > 0 && is_name_char(source[begin - 1]))
            --begin;
        std::smatch match;
        const std::string rest = source.substr(at + 1, 24);
        if (begin == end || !std::regex_search(rest, match, value))
            continue;
        constants[source.substr(begin, end - begin)] =
            static_cast<std::int32_t>(std::stoll(match[1].str(), nullptr, 0));
    }
    return constants;
}

/// The arguments of a call after its first `count`, by the commas outside brackets; empty when
/// it has fewer.
std::string after_arguments(const std::string& arguments, std::size_t count)
{
    int depth = 0;
    for (std::size_t i = 0; i < arguments.size() && count > 0; ++i) {
        const char c = arguments[i];
        if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if (c == ')' || c == '}' || c == ']')
            --depth;
        else if (c == ',' && depth == 0 && --count == 0)
            return arguments.substr(i + 1);
        if (depth < 0)
            return {};
    }
    return count == 0 ? arguments : std::string{};
}

/// What one call asks for: its numbers, by literal or by a constant of the file, both arms of a
/// choice between two; nothing for a computed number.
void add_call(const std::string& arguments, std::optional<text_place_t> place,
              const std::map<std::string, std::int32_t>& constants, const std::string& file,
              std::map<text_place_t, std::string>& census)
{
    static const std::regex call(
        R"(^\s*(?:((?:text_table|catalog_t)::\w+)\s*,\s*)?([\w:]+)\s*(?:\?\s*([\w:]+)\s*:\s*([\w:]+)\s*)?[,)])");
    std::smatch match;
    if (!std::regex_search(arguments, match, call))
        return;
    if (match[1].matched) {
        const auto table = explicit_tables.find(match[1].str());
        if (table == explicit_tables.end())
            return;
        place = table->second;
    }
    if (!place)
        return;
    const auto resolve = [&](const std::string& token) -> std::optional<std::int32_t> {
        const std::size_t colon = token.rfind(':');
        const std::string name = token.substr(colon == std::string::npos ? 0 : colon + 1);
        if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
            return static_cast<std::int32_t>(std::stoll(name, nullptr, 0));
        const auto found = constants.find(name);
        return found != constants.end() ? std::optional(found->second) : std::nullopt;
    };
    const std::vector<std::string> tokens = match[3].matched
                                                ? std::vector{match[3].str(), match[4].str()}
                                                : std::vector{match[2].str()};
    for (const std::string& token : tokens) {
        if (const std::optional<std::int32_t> number = resolve(token)) {
            // Battle text 0 is no line at all: a step that has nothing to tell asks for it.
            if (*number == 0 && !place->catalog &&
                place->table == static_cast<std::int32_t>(text_table::log))
                continue;
            text_place_t asked = *place;
            asked.number = *number;
            census.try_emplace(asked, file);
        }
    }
}

/// The entries of a table `name[] = {{...}, {...}};` of the source, each as its text inside the
/// braces.
std::vector<std::string> table_entries(const std::string& source, std::string_view name)
{
    std::vector<std::string> entries;
    const std::size_t at = source.find(std::string(name) + "[] = {");
    if (at == std::string::npos)
        return entries;
    const std::size_t end = source.find("};", at);
    static const std::regex entry(R"(\{([^{}]*)\})");
    const std::string body = source.substr(at, end - at);
    for (std::sregex_iterator it(body.begin() + static_cast<std::ptrdiff_t>(name.size() + 6),
                                 body.end(), entry);
         it != std::sregex_iterator(); ++it)
        entries.push_back((*it)[1].str());
    return entries;
}

/// The numbers named by the entries of the text lists.
void add_text_lists(const std::string& source, const std::string& file,
                    std::map<text_place_t, std::string>& census)
{
    std::optional<std::map<std::string, std::int32_t>> constants;
    for (const text_list_t& list : text_lists) {
        for (const std::string& entry : table_entries(source, list.name)) {
            if (!constants)
                constants = file_constants(source);
            add_call(after_arguments(entry + ")", list.field), list.place, *constants, file,
                     census);
        }
    }
}

/// Every text of the program's sources asked for by a fixed number, with a file that asks.
std::map<text_place_t, std::string> take_census()
{
    std::map<text_place_t, std::string> census;
    const fs::path root = support::source_folder() / "src";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h")
            continue;
        const std::string source = read_file(entry.path());
        const std::string file = fs::relative(entry.path(), root).string();
        add_text_lists(source, file, census);
        std::optional<std::map<std::string, std::int32_t>> constants;
        for (const reader_t& reader : readers) {
            const std::string opening = std::string(reader.name) + "(";
            for (std::size_t at = source.find(opening); at != std::string::npos;
                 at = source.find(opening, at + 1)) {
                if (at > 0 && is_name_char(source[at - 1]))
                    continue;
                if (!constants)
                    constants = file_constants(source);
                add_call(after_arguments(source.substr(at + opening.size(), 240), reader.leading),
                         reader.place, *constants, file,
                         census);
            }
        }
    }
    return census;
}

/// The numbers of "btText" by table, in the current language.
std::set<std::pair<std::int32_t, std::int32_t>> game_text_numbers()
{
    std::set<std::pair<std::int32_t, std::int32_t>> numbers;
    const tagged_value_t document = data::load_numbered_document(u"btText");
    for (const tagged_member_t& table : document.members())
        for (const tagged_member_t& entry : table.value.members())
            numbers.emplace(table.key_as_int(), entry.key_as_int());
    return numbers;
}

/// A text that a reader would take for words: not a number, a sign, a key's short name or a
/// name that the program stores, such as the lower-case script and label of an imported save.
bool has_words(std::u16string_view text)
{
    if (std::ranges::all_of(text, [](char16_t c) { return (c >= u'a' && c <= u'z') || c == u'_'; }))
        return false;
    std::size_t run = 0;
    for (const char16_t c : text) {
        run = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ? run + 1 : 0;
        if (run >= 3)
            return true;
    }
    return false;
}

std::string describe(const text_place_t& place, const std::string& file)
{
    std::ostringstream out;
    out << (place.catalog
                ? "catalog " + std::string(catalog_name(static_cast<catalog_t>(place.table)))
                : "battle text table " + std::to_string(place.table))
        << ", number " << place.number << " (asked for in " << file << ")";
    return out.str();
}

constexpr std::int32_t english_language = 1033;
constexpr std::int32_t japanese_language = 1041;

class TextCensus : public testing::Test {
protected:
    support::virtual_machine_t machine_;
    support::sample_files_t sample_;
};

TEST_F(TextCensus, EveryTextTheCodeAsksForByNumberIsThereInBothLanguages)
{
    const std::map<text_place_t, std::string> census = take_census();
    // The scan sees named constants as well as literals: the defeat question is one of them.
    ASSERT_TRUE(census.contains({false, static_cast<std::int32_t>(text_table::menu), 27}));
    ASSERT_TRUE(census.contains({true, static_cast<std::int32_t>(catalog_t::system), 120}));
    // And the entries of a text list: the names and the joining formats of a detection.
    ASSERT_TRUE(census.contains({false, static_cast<std::int32_t>(text_table::log), 311}));
    ASSERT_TRUE(census.contains({false, static_cast<std::int32_t>(text_table::log), 305}));
    ASSERT_GT(census.size(), 200u);

    const auto english_texts = game_text_numbers();
    set_data_language(u"ja");
    const auto japanese_texts = game_text_numbers();
    set_data_language(u"");

    // The English catalog texts are the program's own, unless the English text file gives one.
    std::map<text_place_t, std::u16string> english_catalog;
    RegWriteValue(u"main", u"Language", english_language);
    ASSERT_TRUE(LoadLocalization(support::bin_folder()));
    for (const auto& [place, file] : census) {
        if (!place.catalog)
            continue;
        if (const char16_t* text =
                GetCatalogText(static_cast<catalog_t>(place.table), place.number))
            english_catalog[place] = text;
    }
    RegWriteValue(u"main", u"Language", japanese_language);
    ASSERT_TRUE(LoadLocalization(support::bin_folder()));
    ASSERT_TRUE(is_japanese_language());

    std::vector<std::string> missing;
    for (const auto& [place, file] : census) {
        if (!place.catalog) {
            const std::pair key{place.table, place.number};
            if (!english_texts.contains(key))
                missing.push_back("English " + describe(place, file));
            if (!japanese_texts.contains(key))
                missing.push_back("Japanese " + describe(place, file));
            continue;
        }
        const auto english = english_catalog.find(place);
        if (english == english_catalog.end()) {
            missing.push_back("English " + describe(place, file));
            continue;
        }
        const auto catalog = static_cast<catalog_t>(place.table);
        const ui_text_table_t* japanese = find_ui_text_entry("catalog", catalog_name(catalog));
        if (has_words(english->second) && !(japanese && japanese->find(place.number)))
            missing.push_back("Japanese " + describe(place, file));
    }
    UnloadLocalization();
    EXPECT_THAT(missing, testing::IsEmpty()) << testing::PrintToString(missing);
}

TEST_F(TextCensus, AWornPiecesFiguresStandApartFromTheBonusesAfterThem)
{
    // The figures of a weapon or a piece of armour, "Guard 6 (5+1)", with or without a change to
    // come, are followed at once by its bonuses, "Health+5": the figures end in a blank.
    constexpr std::int32_t figures_texts[] = {0xd4, 0xd5};
    for (const std::u16string_view language : {u"", u"ja"}) {
        set_data_language(language);
        const tagged_value_t document = data::load_numbered_document(u"btText");
        const tagged_value_t& menu = document[std::to_string(static_cast<int>(text_table::menu))];
        for (const std::int32_t number : figures_texts) {
            SCOPED_TRACE(testing::Message() << (language.empty() ? "English" : "Japanese")
                                            << " text " << number);
            const tagged_value_t& entry = menu[std::to_string(number)];
            const std::optional<std::u16string> text =
                (entry.is_array() ? entry[std::size_t{0}] : entry).as_wide();
            ASSERT_TRUE(text && !text->empty());
            EXPECT_TRUE(text->back() == u' ' || text->back() == u'\u3000');
        }
    }
    set_data_language(u"");
}

} // namespace
