#include "gui/WidgetHelpers.h"

#include <QApplication>
#include <QToolButton>

#include <QPalette>
#include <QWidget>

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

} // namespace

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

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace sonorith
