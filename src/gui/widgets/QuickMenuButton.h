#pragma once

#include <QToolButton>

#include <functional>

// A quick-menu button over a word list. Its owner draws the list's word
// count and current pattern over it: the draw handler is called once before
// the button paints itself (painter null: bring caption and state up to
// date) and once after, with a painter over the button.
class QuickMenuButton : public QToolButton {
    Q_OBJECT
public:
    using DrawHandler = std::function<void(QuickMenuButton* button, QPainter* painter, const QRect& rect)>;

    QuickMenuButton(QWidget* parent, const QString& name);
    void SetDrawHandler(DrawHandler handler) { m_draw = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    DrawHandler m_draw;
};
