/*
 * Checks that NativePath turns a\\b\c into a/b/c.
 */
#include "platform/Paths.h"
#include <gtest/gtest.h>
TEST(Paths, Native) { EXPECT_EQ(sonorith::NativePath("a\\\\b\\c"), "a/b/c"); }
