#include "support/camp/balloon_rig.h"
#include "support/platform/project_folders.h"
#include "corex/code_page.h"
#include "ui/widget/font_text.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

using namespace pellmar;

nlohmann::json sample_texts(const std::string& folder, const std::string& file)
{
    std::ifstream in(support::source_folder() / "sample" / folder / "btText" / file,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, true, true);
}

TEST(SummonRoster, TheCallsNameAndItsQuestionStandApartOnTheRostersTopLine)
{
    // The roster is an item list of the common width, 337, with the call's name at the left of
    // its top line and the question at the right, each framed by two blanks.
    constexpr float list_width = 337.0f;
    constexpr std::uint32_t text_size = 20;
    support::balloon_rig_t rig;
    for (const std::string folder : {"tagged", "languages/ja/tagged"}) {
        const std::string name =
            sample_texts(folder, "battle.json").at("=text.name").at("=skill.lantern_call").at(0);
        const std::string question = sample_texts(folder, "menu.json").at("=text.menu").at("130");
        const float used = widget::font_text_width(utf8_to_wide(name), text_size) +
                           widget::font_text_width(utf8_to_wide(question), text_size) +
                           4 * widget::font_text_width(u" ", text_size);
        EXPECT_LT(used, list_width) << folder << ": " << name << " / " << question;
    }
}

} // namespace
