/*
 * A stored integer colour keeps red in its low byte, green in the next and blue in the third, both
 * ways.
 */
#include "gui/Color.h"

#include <gtest/gtest.h>

using namespace sonorith;

TEST(Color, StoredValuesBecomeWindowColours)
{
    EXPECT_EQ(bgr(255), QColor(255, 0, 0));
    EXPECT_EQ(bgr(8388608), QColor(0, 0, 128));
    EXPECT_EQ(bgr(32768), QColor(0, 128, 0));
    EXPECT_EQ(ToBgr(QColor(192, 192, 192)), 12632256u);
    EXPECT_EQ(ToBgr(bgr(8388736)), 8388736u);
}
