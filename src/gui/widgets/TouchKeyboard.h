#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// An on-screen keyboard of the letters a learner types words with. Its keys
// never take the focus: each key is typed into whichever control the key
// handler gives the focus to just before (the focus control when it gives
// none).
class TouchKeyboard : public QWidget {
    Q_OBJECT
public:
    TouchKeyboard(QWidget* parent, const QString& name);
    void SetKeyHandler(std::function<void()> handler) { m_before_key = std::move(handler); }
    // The key that types `text` (a letter, "'" or "-"), or a key named "Space",
    // "Backspace" or "Enter"; null when there is none.
    QToolButton* Key(const QString& caption) const;

private:
    void Type(int key, const QString& text);

    std::function<void()> m_before_key;
};
