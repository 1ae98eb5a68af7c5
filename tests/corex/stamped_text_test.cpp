#include "corex/stamped_text.h"

#include <gtest/gtest.h>

TEST(StampedText, OnlyAChangeMovesTheStampAndNeverToZero)
{
    pellmar::stamped_text_t text(UINT32_MAX);
    EXPECT_EQ(text.set_text(u"Gold").stamp(), 1u);
    EXPECT_EQ(text.set_text(u"Gold").stamp(), 1u);
    EXPECT_EQ(text.set_text(u"").stamp(), 2u);
}
