#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Lets a panel (a plain label) take left clicks: a press and release of the
// left button inside the panel runs the action, as a button's click would.
// The filter belongs to `context` (the window whose handler runs), not to the
// panel: the panel's own children are looked up by other helpers.
class PanelClick : public QObject {
    Q_OBJECT
public:
    static void Connect(QWidget* panel, QObject* context, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelClick(QWidget* panel, QObject* context, std::function<void()> action);

    std::function<void()> m_action;
    bool m_pressed = false;
};
