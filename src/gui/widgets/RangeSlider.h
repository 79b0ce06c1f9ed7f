#pragma once

#include <QWidget>

#include <functional>

// A slider with two thumbs: a range start (PositionLeft) and end
// (PositionRight) between Min and Max. Both are kept inside Min..Max; a start
// set beyond the end, or an end set before the start, is ignored.
class RangeSlider : public QWidget {
    Q_OBJECT
public:
    RangeSlider(QWidget* parent, const QString& name);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int PositionLeft() const { return m_left; }
    int PositionRight() const { return m_right; }
    void SetRange(int min, int max);
    void SetPositionLeft(int position);
    void SetPositionRight(int position);
    // The hint shown over a thumb while it is dragged, for its position.
    void SetHintText(std::function<QString(int)> hint) { m_hint = std::move(hint); }

    QSize sizeHint() const override { return { 200, 22 }; }

signals:
    // A thumb was dragged (positions set from code say nothing).
    void Changed();
    // After every click, also one that moved a thumb.
    void Clicked();
    void MousePressed();
    void MouseReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int XOf(int position) const;
    int PositionOf(int x) const;

    int m_min = 0;
    int m_max = 2;
    int m_left = 0;
    int m_right = 2;
    int m_dragged = 0; // 1 the start thumb, 2 the end thumb
    std::function<QString(int)> m_hint;
};
