/*
 * Shows centred lines in seven numbered styles. Lines and breaks are gathered in m_lines; Format
 * turns them into HTML with each style's size, face and colour and hands it to the browser, so
 * lines added after Format show only on the next Format. Link lines get numbers in add order and
 * anchors of the form jump:N; a click emits Jump with N, and the link under the pointer is redrawn
 * in the hover colour while the scroll position is kept.
 */
#include "gui/widgets/TipView.h"

#include <QScrollBar>

#include <QUrl>
#include <algorithm>

namespace {
struct StyleFace {
    int point_size;
    bool bold, italic, underline;
};
// Sizes and faces of the seven styles; colours are settings.
constexpr std::array<StyleFace, 7> kFaces = { {
    { 12, false, false, false }, // plain text
    { 12, true, false, false },
    { 12, true, false, false },
    { 12, true, false, false }, // keyword notes
    { 12, true, true, true }, // sample words (link)
    { 12, true, false, true }, // sound references (link)
    { 14, true, false, false },
} };
// Link URLs carry the link number as their path.
const QString kJumpScheme = QStringLiteral("jump");
} // namespace

TipView::TipView(QWidget* parent, const QString& name)
    : QTextBrowser(parent)
    , m_colors { QColor(Qt::darkCyan), QColor(Qt::blue), QColor(Qt::darkBlue), QColor(Qt::darkRed),
        QColor(Qt::darkBlue), QColor(Qt::darkRed), QColor(Qt::red) }
    , m_hover_color(Qt::red)
{
    setObjectName(name);
    // Links are not followed; a click reaches only the anchorClicked handler below.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setViewportMargins(5, 0, 5, 0);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() != kJumpScheme)
            return;
        bool ok = false;
        const int n = url.path().toInt(&ok);
        // Numbers outside the current count, or paths that are not numbers, are ignored.
        if (ok && n >= 0 && n < m_link_count)
            emit Jump(n);
    });
    // qOverload picks the QUrl form of the overloaded highlighted signal.
    connect(this, qOverload<const QUrl&>(&QTextBrowser::highlighted), this, &TipView::OnHighlighted);
}

void TipView::Clear()
{
    m_lines.clear();
    m_link_count = 0;
    m_hovered = -1;
    m_html.clear();
    // Clears the shown document too, not only the gathered lines.
    clear();
}

void TipView::AddCenterLine(const QString& text, int style)
{
    Line line;
    line.text = text;
    // Out-of-range styles are clamped: -1 becomes 0, 9 becomes 6.
    line.style = std::clamp(style, 0, 6);
    // Link numbers follow add order: the third link line added gets 2.
    if (line.style == 4 || line.style == 5)
        line.link = m_link_count++;
    m_lines.push_back(line);
}

void TipView::AddBreak()
{
    Line line;
    line.is_break = true;
    m_lines.push_back(line);
}

void TipView::SetStyleColor(int style, const QColor& color)
{
    // Unlike AddCenterLine, an out-of-range style or an invalid colour is ignored, not clamped.
    if (style >= 0 && style < int(m_colors.size()) && color.isValid())
        m_colors[std::size_t(style)] = color;
}

QColor TipView::StyleColor(int style) const
{
    // An out-of-range style gives an invalid colour.
    return style >= 0 && style < int(m_colors.size()) ? m_colors[std::size_t(style)] : QColor();
}

void TipView::SetHoverColor(const QColor& color)
{
    if (color.isValid())
        m_hover_color = color;
}

QString TipView::BuildHtml() const
{
    QString html = QStringLiteral("<html><body style=\"background-color:#ffffff\">");
    for (const Line& line : m_lines) {
        if (line.is_break) {
            html += QStringLiteral("<hr/>");
            continue;
        }
        const StyleFace& face = kFaces[std::size_t(line.style)];
        const QColor color
            = line.link >= 0 && line.link == m_hovered ? m_hover_color : m_colors[std::size_t(line.style)];
        QString css = QStringLiteral("font-size:%1pt; color:%2;").arg(face.point_size).arg(color.name());
        if (face.bold)
            css += QStringLiteral(" font-weight:bold;");
        if (face.italic)
            css += QStringLiteral(" font-style:italic;");
        css += face.underline ? QStringLiteral(" text-decoration:underline;")
                              : QStringLiteral(" text-decoration:none;");
        // An empty line keeps its height, as an empty line of text does.
        const QString text = line.text.isEmpty() ? QStringLiteral("&nbsp;") : line.text.toHtmlEscaped();
        html += QStringLiteral("<p align=\"center\" style=\"margin:0\">");
        // Makes anchors such as jump:3, whose path parses back to 3.
        if (line.link >= 0)
            html += QStringLiteral("<a href=\"%1:%2\" style=\"%3\">%4</a>")
                        .arg(kJumpScheme)
                        .arg(line.link)
                        .arg(css, text);
        else
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(css, text);
        html += QStringLiteral("</p>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

void TipView::Format()
{
    m_html = BuildHtml();
    setHtml(m_html);
    viewport()->update();
}

void TipView::OnHighlighted(const QUrl& url)
{
    // When the pointer leaves a link, the URL is empty and the value stays -1.
    int hovered = -1;
    if (url.scheme() == kJumpScheme) {
        bool ok = false;
        hovered = url.path().toInt(&ok);
        if (!ok)
            hovered = -1;
    }
    // Staying on the same link needs no rebuild.
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    // Only the colour changes: keep the reader where he is.
    const int scroll = verticalScrollBar()->value();
    // Format replaces the whole document, which would move the scroll bar, so the value is
    // restored after it.
    Format();
    verticalScrollBar()->setValue(scroll);
}
