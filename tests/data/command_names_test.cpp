// A command that the player meets in several places, the camp fire's menu, the key settings and
// the operation guide, goes by one name there in each language, so that a player who reads it in
// one place finds it again in the next.

#include "support/platform/project_folders.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

/// A table of the battle texts, by number: the first variant of each, the name.
std::map<std::string, std::string> names_of(const fs::path& file, const std::string& table)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, true, true);
    std::map<std::string, std::string> names;
    for (const auto& [number, value] : document.at(table).items())
        names[number] = value.is_array() ? value.at(0).get<std::string>() : value.get<std::string>();
    return names;
}

struct place_t {
    std::string_view table; ///< "menu" or "keys"
    std::string_view number;
};

/// Where one command is named. The key settings may say which of a pair a key is, after the
/// name: "(back)", "（前）".
struct command_t {
    std::string_view what;
    std::vector<place_t> places;
};

const command_t commands[] = {
    {"walking fast", {{"keys", "1"}, {"menu", "327"}}},
    {"handing the lead to the next friend", {{"menu", "39"}, {"keys", "15"}, {"menu", "330"}}},
    {"choosing who leads", {{"menu", "334"}, {"keys", "10"}, {"keys", "11"}}},
};

TEST(CommandNames, ACommandGoesByOneNameWhereverThePlayerMeetsIt)
{
    const fs::path sample = support::source_folder() / "sample";
    for (const fs::path& folder : {sample / "tagged", sample / "languages/ja/tagged"}) {
        const std::map<std::string, std::map<std::string, std::string>> tables = {
            {"menu", names_of(folder / "btText/menu.json", "=text.menu")},
            {"keys", names_of(folder / "btText/keys.json", "=text.key_command")},
        };
        for (const command_t& command : commands) {
            const place_t first = command.places.front();
            const std::string name = tables.at(std::string(first.table)).at(std::string(first.number));
            for (const place_t& place : command.places) {
                const std::string other = tables.at(std::string(place.table)).at(std::string(place.number));
                const std::string_view rest = std::string_view(other).substr(std::min(name.size(), other.size()));
                const bool same = other.starts_with(name) &&
                                  (rest.empty() || rest.starts_with(" (") || rest.starts_with("（"));
                EXPECT_TRUE(same) << fs::relative(folder, sample).generic_string() << ", " << command.what << ": " << name
                                  << " is " << other << " in " << place.table << " " << place.number;
            }
        }
    }
}

/// The window menu's name for a page of saves, its "(&A)" left out.
std::string menu_name(const nlohmann::json& texts, const std::string& key)
{
    const std::string name = texts.at("menu").at("main").at(key).get<std::string>();
    return name.substr(0, name.find("(&"));
}

TEST(CommandNames, TheWindowMenuNamesTheSavesAsTheLoadScreenDoes)
{
    std::ifstream in(support::source_folder() / "sample/languages/text_ja.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json texts = nlohmann::json::parse(text.str(), nullptr, true, true);
    const nlohmann::json& saveload = texts.at("catalog").at("saveload");
    EXPECT_EQ(menu_name(texts, "automatic"), saveload.at("29").get<std::string>());
    EXPECT_EQ(menu_name(texts, "suspend"), saveload.at("30").get<std::string>());
}

} // namespace
