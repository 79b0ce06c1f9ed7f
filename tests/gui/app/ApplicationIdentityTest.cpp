#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>

// Every window and the tray icon show the program's own icon, at the sizes a
// title bar, a task bar and a tray ask for, whether or not the icon theme has
// it; and the desktop matches the windows to the menu entry by its name.
TEST(ApplicationIdentity, TheProgramsIconDrawsAtEverySizeAndTheDesktopEntryIsNamed)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : { 16, 22, 32, 48, 64, 256 }) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_FALSE(image.isNull()) << size;
        // Opaque in the middle (the drawing is there), transparent in the
        // corner (its rounded ground, not a square of nothing).
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255) << size;
        EXPECT_LT(qAlpha(image.pixel(0, 0)), 128) << size;
    }
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.sonorith.Sonorith"));
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Sonorith"));
}
