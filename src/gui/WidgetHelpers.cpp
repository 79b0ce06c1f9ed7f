#include "gui/WidgetHelpers.h"

#include <QApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace sonorith {

namespace {

class EventHook : public QObject {
public:
    EventHook(QObject* watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched)
        , m_type(type)
        , m_handler(std::move(handler))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_handler();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

// Puts a pager's tabs in order: the hidden ones first, then the shown ones,
// each in the order their pages first appeared. Nothing but the order
// changes: the current page stays current and no page-change is signalled.
class HiddenTabsFirst : public QObject {
public:
    explicit HiddenTabsFirst(QTabWidget* pages)
        : QObject(pages)
        , m_pages(pages)
    {
        // With a hidden tab in front, the bar would keep a "more tabs this
        // way" mark's room before the first shown tab: the mark takes none.
        pages->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tear { width: 0px; border: none; }"));
        pages->installEventFilter(this);
        pages->tabBar()->installEventFilter(this);
        // Later, never inside the caller's own steps: a caller may hold a
        // tab's index across them.
        connect(pages, &QTabWidget::currentChanged, this, &HiddenTabsFirst::Order, Qt::QueuedConnection);
        Order();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A tab shown or hidden lays the bar out again.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            Order();
        return false;
    }

private:
    void Order()
    {
        if (m_ordering)
            return;
        m_ordering = true;
        for (int i = 0; i < m_pages->count(); ++i)
            if (std::find(m_home.begin(), m_home.end(), m_pages->widget(i)) == m_home.end())
                m_home.emplace_back(m_pages->widget(i));
        std::vector<QWidget*> wanted;
        for (const bool shown : { false, true })
            for (const QPointer<QWidget>& page : m_home) {
                const int index = page ? m_pages->indexOf(page) : -1;
                if (index >= 0 && m_pages->isTabVisible(index) == shown)
                    wanted.push_back(page);
            }
        QTabBar* bar = m_pages->tabBar();
        bool moved = false;
        // The current page stays the same while tabs move; only its index
        // changes, which must not read as the learner choosing a page again.
        const QSignalBlocker quiet(m_pages);
        for (int to = 0; to < int(wanted.size()); ++to) {
            const int from = m_pages->indexOf(wanted[std::size_t(to)]);
            if (from != to) {
                bar->moveTab(from, to);
                moved = true;
            }
        }
        // The row is laid out again from the current tab, now measured right.
        const int current = bar->currentIndex();
        if (moved && current >= 0)
            bar->setTabText(current, bar->tabText(current));
        m_ordering = false;
    }

    QTabWidget* m_pages;
    std::vector<QPointer<QWidget>> m_home;
    bool m_ordering = false;
};

} // namespace

void KeepHiddenTabsFirst(QTabWidget* pages)
{
    if (pages)
        new HiddenTabsFirst(pages);
}

void OnEvent(QObject* watched, QEvent::Type type, std::function<void()> handler)
{
    watched->installEventFilter(new EventHook(watched, type, std::move(handler)));
}

void RemoveEventHooks(QObject* root)
{
    std::vector<QObject*> hooks;
    for (QObject* child : root->findChildren<QObject*>())
        if (dynamic_cast<EventHook*>(child))
            hooks.push_back(child);
    for (QObject* hook : hooks)
        delete hook;
}

void SetFontColor(QWidget* w, const QColor& color)
{
    if (!w || !color.isValid())
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

QToolButton* NamedToolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

QAction* ToolBarActionOf(const QToolBar* bar, const QWidget* widget)
{
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == widget)
            return a;
    return nullptr;
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace sonorith
