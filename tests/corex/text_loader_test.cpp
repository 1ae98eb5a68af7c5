#include "corex/formats/text_loader.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"

#include <gmock/gmock.h>

namespace {

/// Lists the tokens. "@size" wants a number, and "@blur" takes one when there is one.
class list_loader_t : public CTextLoader {
public:
    list_loader_t() : CTextLoader("Lister") {}

    std::vector<std::string> tokens;

private:
    bool Parse(const char* token) override
    {
        for (; token; token = NextToken()) {
            tokens.emplace_back(token);
            if (tokens.back() == "@size" && !IsNumber(token = NextToken()))
                return Error("大きさ: %s", token);
            if (tokens.back() == "@blur" && !IsNumber(NextToken()))
                PushBack();
        }
        return true;
    }
};

TEST(TextLoader, SplitsTextIntoTokens)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"\xEF\xBB\xBF"
         "a,\tb ,,\r\nc",
         {"a", "b", "c"}},
        {"a // b \"c\rd //e\nf//g //", {"a", "d", "f//g"}},
        {R"("a, b" "" "//c" "open end)", {"a, b", "", "//c", "open end"}},
        {"@blur .5 @blur next @blur", {"@blur", "@blur", "next", "@blur"}},
    };
    for (const auto& [text, tokens] : cases) {
        list_loader_t loader;
        EXPECT_TRUE(loader.LoadText(text));
        EXPECT_EQ(loader.tokens, tokens);
    }
}

TEST(TextLoader, AnErrorNamesTheLoaderFileAndLine)
{
    const support::log_capture_t log;
    support::test_files_t files;
    files.add(u"map.txt", "a\r\nb\rc\n@size\n\n%d");
    files.add(u"empty.txt", "");

    list_loader_t loader;
    EXPECT_FALSE(loader.LoadFile(u"missing.txt"));
    EXPECT_FALSE(loader.LoadFile(u"empty.txt"));
    EXPECT_FALSE(loader.LoadText("@size\n"));
    EXPECT_FALSE(loader.LoadFile(u"map.txt"));
    EXPECT_THAT(log.lines(),
                testing::ElementsAre("Lister: error: file(*): line(1): 大きさ: null",
                                     "Lister: error: file(map.txt): line(6): 大きさ: %d"));
}

} // namespace
