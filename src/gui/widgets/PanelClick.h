#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

// Lets a panel (a plain label) take clicks: a press and release of the left
// button inside the panel runs the action, as a button's click would. The
// panel also takes the keyboard focus (Tab reaches it), shows a ring while it
// has it, and Space or Enter runs the action, so a learner without a mouse
// can choose it too.
// The filter belongs to `context` (the window whose handler runs), not to the
// panel: the panel's own children are looked up by other helpers.
class PanelClick : public QObject {
    Q_OBJECT
public:
    static void Connect(QWidget* panel, QObject* context, std::function<void()> action);
    // The arrow keys move the focus from a panel of `grid` to the nearest
    // shown panel of the same grid in the same row (Left, Right) or the same
    // column (Up, Down); at the grid's edge the focus stays.
    static void ConnectArrows(const std::vector<QWidget*>& grid, QObject* context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PanelClick(QWidget* panel, QObject* context, std::function<void()> action);

    std::function<void()> m_action;
    bool m_pressed = false;
    // The panel's own frame, given back when the focus leaves.
    int m_frame_style = 0;
    int m_line_width = 0;
    bool m_ringed = false;
};
