#include "corex/registry.h"

#include "support/corex/virtual_machine.h"

#include <gtest/gtest.h>

namespace {

TEST(Registry, ADefaultIsWrittenOnlyOverAStoredValue)
{
    const support::virtual_machine_t machine;
    EXPECT_EQ(RegWriteIntIfChanged(1, 1, u"main", u"Vsync"), -1);
    EXPECT_FALSE(RegValueExists(u"main", u"Vsync"));
    EXPECT_EQ(RegWriteIntIfChanged(-1, 1, u"main", u"Vsync"), 1);
    EXPECT_EQ(RegReadInt(u"main", u"Vsync"), -1);
    EXPECT_EQ(RegWriteIntIfChanged(1, 1, u"main", u"Vsync"), 1);
    EXPECT_EQ(RegReadInt(u"main", u"Vsync"), 1);
}

TEST(Registry, AValueOfAnotherTypeOrSizeIsNotRead)
{
    const support::virtual_machine_t machine;
    RegWriteValue(u"voice", u"Cue", u"ab");
    RegWriteValue(u"main", u"Pair", bytes_t{1, 2});
    EXPECT_FALSE(RegReadInt(u"voice", u"Cue"));
    EXPECT_EQ(RegReadValue(u"voice", u"Cue"), (bytes_t{'a', 0, 'b', 0, 0, 0}));

    std::uint32_t too_wide = 9;
    std::uint16_t fitting = 0;
    EXPECT_FALSE(RegReadValue(u"main", u"Pair", too_wide));
    EXPECT_EQ(too_wide, 9u);
    EXPECT_TRUE(RegReadValue(u"main", u"Pair", fitting));
    EXPECT_EQ(fitting, 0x0201);
}

} // namespace
