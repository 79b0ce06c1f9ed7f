/*
 * Checks CenterPosition on a 1000 by 800 screen, one table row per rule. The rules are: centred
 * over the reference rectangle, centred on the screen when there is none, pushed back inside at
 * the right, bottom and left edges, pinned to the top left when too large, and halves truncated
 * toward zero.
 */
#include "core/app/CenterPosition.h"

#include <gtest/gtest.h>

TEST(CenterPosition, PlacesOverTheReferenceAndKeepsOnTheScreen)
{
    const QSize screen(1000, 800);
    struct Case {
        const char* name;
        std::optional<QRect> reference;
        QSize form;
        QPoint expected;
    };
    // Example: for the right edge, centring gives x = 900 + (100 - 300) / 2 = 800, and the right
    // edge at 1100 is pulled back to 1000, giving 700. For truncation, (50 - 71) / 2 gives -10,
    // not -11, so x is 90.
    const Case cases[] = {
        { "centred over the reference", QRect(100, 100, 400, 300), QSize(200, 100), QPoint(200, 200) },
        { "no reference: the screen's middle", std::nullopt, QSize(200, 100), QPoint(400, 350) },
        { "reference near the right edge: right edges meet", QRect(900, 100, 100, 100), QSize(300, 50),
            QPoint(700, 125) },
        { "reference near the bottom edge: bottom edges meet", QRect(0, 750, 100, 100), QSize(50, 200),
            QPoint(25, 600) },
        { "larger than the screen: top left corner", QRect(100, 100, 400, 300), QSize(1200, 900), QPoint(0, 0) },
        { "reference off the left: left 0", QRect(-300, 10, 100, 100), QSize(50, 50), QPoint(0, 35) },
        { "halves truncate toward zero", QRect(100, 100, 50, 50), QSize(71, 71), QPoint(90, 90) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CenterPosition(c.reference, c.form, screen), c.expected) << c.name;
}
