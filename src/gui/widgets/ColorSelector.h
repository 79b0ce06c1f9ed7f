#pragma once

#include <QColor>
#include <QToolButton>

namespace sonorith {

// A button that shows a colour and lets the learner pick another. Setting the
// colour from code raises no signal; only a pick by the learner does, so the
// settings readers can set every selector without re-saving the settings.
class ColorSelector : public QToolButton {
    Q_OBJECT
public:
    explicit ColorSelector(QWidget* parent = nullptr, const QString& name = {});

    QColor SelectedColor() const { return m_color; }
    void SetSelectedColor(const QColor& color);

signals:
    void colorSelected(const QColor& color);

private:
    void Pick();
    QColor m_color { Qt::black };
};

} // namespace sonorith
