// The movie player on a real display, as the program uses it: the browsers
// share drawing contexts, and the video page is hidden until a video has
// loaded, so the first frames reach a video area that is not drawn yet.
#include "display/OnScreen.h"
#include "gui/widgets/MoviePlayer.h"

#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

QString Fixture(const char* name)
{
    return QStringLiteral(SONORITH_MEDIA_FIXTURES "/") + QLatin1String(name);
}

// How much of the picture differs from the darkest pixel: a black (never
// drawn) video area gives 0.
double LitShare(const QImage& image)
{
    if (image.isNull())
        return 0.0;
    int lit = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            lit += qGray(image.pixel(x, y)) > 60;
    return double(lit) / ((image.height() / 4 + 1) * (image.width() / 4 + 1));
}

class MovieOnScreen : public OnScreenTest { };

} // namespace

TEST_F(MovieOnScreen, TheFirstVideoPlayedInAHiddenPageGoesOnToItsEndAndIsSeen)
{
    QTabWidget pages;
    pages.resize(640, 480);
    auto* browser = new QWebEngineView;
    browser->setHtml(QStringLiteral("<h1>Lesson</h1>"));
    pages.addTab(browser, QStringLiteral("Lesson"));
    auto* player = new MoviePlayer(nullptr, QStringLiteral("m_movie_player"));
    pages.addTab(player, QStringLiteral("Video"));
    pages.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages, 30000));

    QSignalSpy loaded(player, &MoviePlayer::Loaded);
    QObject::connect(player, &MoviePlayer::Loaded, player, [&pages, player] {
        pages.setCurrentWidget(player);
        player->SetPos(0);
        player->Play();
    });
    player->Load(Fixture("long.avi"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 30000));

    // Without help the media stopped near two seconds, the picture black.
    EXPECT_TRUE(QTest::qWaitFor([player] { return player->GetPos() > 4.0; }, 30000))
        << "stopped at " << player->GetPos() << " s";
    const QPoint at = player->mapTo(&pages, QPoint(0, 0));
    const QImage shown
        = pages.screen()->grabWindow(pages.winId(), at.x(), at.y(), player->width(), player->height()).toImage();
    EXPECT_GT(LitShare(shown), 0.01) << "the picture stayed black";
}
