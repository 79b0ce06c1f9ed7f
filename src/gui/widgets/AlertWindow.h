#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolButton;

// A small floating window that stays on top of the desktop and shows a page
// of HTML (the subset Qt's rich text renders); links in it are reported, not
// followed. Its text is a list of lines shown one under the other. It hides
// itself after a time, and tells when it was shown, hidden by that time, or
// closed by the learner.
class AlertWindow : public QWidget {
    Q_OBJECT
public:
    explicit AlertWindow(QWidget* owner, const QString& name = {});

    void SetCaption(const QString& caption);
    // The text of the page: its lines, joined by line breaks.
    void SetLines(const QStringList& lines);
    void AddLine(const QString& line);
    void ClearText();
    const QStringList& Lines() const { return m_lines; }
    QString Html() const;
    // Milliseconds until the window hides itself (0: never).
    void SetAutoHideDelay(int ms);
    // Moves the window to the top right of the screen it is on, below its
    // owner's menu and tool bars when the owner is a main window on screen,
    // so the tool bar's last buttons stay in reach.
    void PlaceTopRight();
    // Hides the window as its close button does (Esc does the same).
    void CloseByLearner();
    // Reports a link click as a click of the learner would.
    void ClickAnchor(const QString& anchor) { emit AnchorClicked(anchor); }

signals:
    void AnchorClicked(const QString& anchor);
    void ShowMessage();
    void AutoHide();
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refresh();

    QLabel* m_caption;
    QToolButton* m_close;
    QTextBrowser* m_view;
    QStringList m_lines;
    QTimer m_hide_timer;
    QPoint m_drag_offset;
};
