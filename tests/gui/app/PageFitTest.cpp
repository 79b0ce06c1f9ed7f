// Every page of the main window is usable on a small screen: at 1024 x 700
// no control covers another and every control lies inside the window.
#include "support/MainFormFixture.h"

#include "gui/widgets/TouchKeyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// What a learner clicks, reads or types into. The inner parts of a control
// (a calendar's buttons, a list's scroll bars) belong to it and are not
// counted apart.
bool IsControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)
        || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QCalendarWidget*>(w)
        || qobject_cast<const QTabBar*>(w);
}

struct Control {
    QWidget* widget;
    QRect rect; // in the window, or in the scrolled content it belongs to
    QWidget* scroll; // that content; null when the control is not scrolled
};

void Collect(QWidget* w, QWidget* window, QWidget* scroll, std::vector<Control>& out)
{
    if (!w->isVisible())
        return;
    if (IsControl(w)) {
        if (!w->size().isEmpty()) {
            QWidget* base = scroll ? scroll : window;
            out.push_back({ w, QRect(w->mapTo(base, QPoint(0, 0)), w->size()), scroll });
        }
        return;
    }
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
        // What scrolls must fit its content; the area itself must fit the
        // window, and scrolls up and down only.
        if (area->widget()) {
            Collect(area->widget(), window, area->widget(), out);
            if (area->widget()->width() > area->viewport()->width())
                out.push_back({ area, QRect(), area->widget() });
        }
        return;
    }
    for (QObject* child : w->children()) {
        auto* c = qobject_cast<QWidget*>(child);
        if (c && !c->isWindow())
            Collect(c, window, scroll, out);
    }
}

std::string Name(const QWidget* w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            name = b->text();
        else if (auto* l = qobject_cast<const QLabel*>(w))
            name = l->text();
    }
    return std::string(w->metaObject()->className()) + " '" + name.toStdString() + "'";
}

// The faults of the window as it stands: overlaps and controls outside.
std::vector<std::string> Faults(QWidget& window, const QRect& screen)
{
    // Lay out what changed, as the event loop would before drawing (without
    // running the rest of the loop: its first activation would start the log-in).
    for (int i = 0; i < 8; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    std::vector<Control> controls;
    Collect(&window, &window, nullptr, controls);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& a = controls[i];
        if (a.rect.isNull()) {
            faults.push_back(Name(a.widget) + " scrolls sideways");
            continue;
        }
        const QRect bounds = a.scroll ? a.scroll->rect() : screen;
        if (!bounds.contains(a.rect))
            faults.push_back(Name(a.widget) + " lies outside the window");
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control& b = controls[j];
            if (a.scroll == b.scroll && a.rect.intersects(b.rect))
                faults.push_back(Name(a.widget) + " overlaps " + Name(b.widget));
        }
    }
    return faults;
}

} // namespace

TEST_F(MainFormTest, EveryPageFitsASmallScreen)
{
    TMainForm& f = Make();
    const QRect screen(0, 0, 1024, 700);
    f.m_screen_width = screen.width();
    f.m_screen_height = screen.height();
    f.ApplyScreenPageSetUp();
    f.resize(screen.size());
    f.show();
    EXPECT_LE(f.width(), screen.width());
    EXPECT_LE(f.height(), screen.height());

    // Both page modes' tabs, the hidden options and the keyboard shown too.
    f.m_act_both_mode->trigger();
    f.m_aqatb_top_menu_barCustomizeClick();
    f.m_act_window_keyboard->trigger();
    for (int right = 0; right < f.m_pc_word_list->count(); ++right) {
        f.m_pc_word_list->setCurrentIndex(right);
        for (int page = 0; page < f.MainPageControl->count(); ++page) {
            f.MainPageControl->setCurrentIndex(page);
            SCOPED_TRACE(f.MainPageControl->tabText(page).toStdString() + " beside "
                + f.m_pc_word_list->tabText(right).toStdString());
            for (const std::string& fault : Faults(f, screen))
                ADD_FAILURE() << fault;
        }
    }
}
