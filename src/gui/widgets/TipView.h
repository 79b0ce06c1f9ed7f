#pragma once

#include <QColor>
#include <QString>
#include <QTextBrowser>

#include <array>
#include <vector>

// A read-only view of centred lines in numbered text styles, with paragraph
// breaks and numbered clickable items: styles 4 and 5 are links, numbered
// from 0 in the order they were added; the link under the pointer takes the
// hover colour; a click reports the link's number.
class TipView : public QTextBrowser {
    Q_OBJECT
public:
    explicit TipView(QWidget* parent = nullptr, const QString& name = {});

    void Clear();
    void AddCenterLine(const QString& text, int style);
    void AddBreak();
    // Lays the added lines out and shows them.
    void Format();

    // Styles 0..6; the colour of a style, and the hover colour of links.
    void SetStyleColor(int style, const QColor& color);
    QColor StyleColor(int style) const;
    void SetHoverColor(const QColor& color);
    QColor HoverColor() const { return m_hover_color; }

    int LinkCount() const { return m_link_count; }
    // The lines as laid out, for callers that check what is shown.
    QString LaidOutHtml() const { return m_html; }

signals:
    void Jump(int linkNumber);

private:
    struct Line {
        bool is_break = false;
        QString text;
        int style = 0;
        int link = -1;
    };
    QString BuildHtml() const;
    void OnHighlighted(const QUrl& url);

    std::vector<Line> m_lines;
    std::array<QColor, 7> m_colors;
    QColor m_hover_color;
    int m_link_count = 0;
    int m_hovered = -1;
    QString m_html;
};
