// The battle log names whoever a line is about with <unit>, and that may be Maren, Tobin or a
// creature alike: an English line that says "its" or "itself" of it reads "Maren loses its
// barrier". The test reads the English battle texts of the sample as they are written.

#include "support/platform/project_folders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

void strings_of(const nlohmann::json& value, std::vector<std::string>& out)
{
    if (value.is_string())
        out.push_back(value.get<std::string>());
    else if (value.is_structured())
        for (const auto& child : value)
            strings_of(child, out);
}

/// Whether `line` names a unit and then calls it "it".
bool calls_the_unit_it(const std::string& line)
{
    static const std::regex pronoun(R"(<unit>.*\b(its|itself)\b)");
    return std::regex_search(line, pronoun);
}

TEST(EnglishLogLines, TheFinderSeesAPronounForTheUnit)
{
    EXPECT_TRUE(calls_the_unit_it("<unit> loses its barrier."));
    EXPECT_TRUE(calls_the_unit_it("<unit> guards itself even less!"));
    EXPECT_FALSE(calls_the_unit_it("<unit>'s barrier fades."));
    EXPECT_FALSE(calls_the_unit_it("<unit> throws it!"));
    EXPECT_FALSE(calls_the_unit_it("Shakes dust from its wings."));
}

TEST(EnglishLogLines, NoLineCallsWhoeverItNamesIt)
{
    const fs::path folder = support::source_folder() / "sample" / "tagged" / "btText";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    std::ranges::sort(files);
    std::string faults;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<std::string> lines;
        strings_of(nlohmann::json::parse(text.str(), nullptr, true, true), lines);
        for (const std::string& line : lines)
            if (calls_the_unit_it(line))
                faults += file.filename().string() + ": " + line + "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

} // namespace
