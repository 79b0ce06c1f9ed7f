#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// The highlight of a sound or letter panel: while the pointer is over the
// panel, its colour 1 fills it behind the caption, so the learner sees which
// sound a click will choose. The panels are plain labels; this rides along
// as their child and paints before them.
class PanelHighlight : public QObject {
public:
    // Gives the panel its colour 1; an invalid colour turns the highlight off.
    static void SetColor1(QWidget* panel, const QColor& color);
    static QColor Color1(const QWidget* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PanelHighlight(QWidget* panel);

    QWidget* m_panel;
    QColor m_color1;
    bool m_pointer_over = false;
};
