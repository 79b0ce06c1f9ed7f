// The floors of the close benchmark (installed-start-and-close.sh): a bare Qt
// window with one WebEngine view showing a local page and a File menu whose
// Exit ends it the ordinary way (the event loop returns, everything is torn
// down). Closed with the same keys as the program's window.
// With --goodbye, Exit first shows a dialog with a second WebEngine view, as
// the program's goodbye window does; Escape dismisses it and the window ends.
// With --text, the dialog shows a page's text in a plain text view instead:
// the floor of a window that comes with its text.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {
QWebEngineView* PageView(QWidget* parent, const QString& words)
{
    auto* view = new QWebEngineView(parent);
    view->setHtml(QStringLiteral("<html><body><h1>A page</h1><p>%1</p></body></html>").arg(words));
    return view;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const bool text = app.arguments().contains(QStringLiteral("--text"));
    const bool goodbye = text || app.arguments().contains(QStringLiteral("--goodbye"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare WebEngine window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &window, [&window, goodbye, text] {
        if (goodbye) {
            QDialog dialog(&window);
            dialog.setWindowTitle(QStringLiteral("Bare goodbye"));
            auto* layout = new QVBoxLayout(&dialog);
            if (text) {
                auto* words = new QTextBrowser(&dialog);
                QFont font = words->font();
                font.setPixelSize(16);
                words->setFont(font);
                words->setHtml(QStringLiteral("<html><body style='background:#fbfbf8'><h1>Goodbye</h1>"
                                              "<p>Some words to read before the window goes.</p></body></html>"));
                layout->addWidget(words, 1);
            } else {
                layout->addWidget(PageView(&dialog, QStringLiteral("Goodbye.")), 1);
            }
            // The keys go to the dialog, as in the program's goodbye window.
            auto* close = new QPushButton(QStringLiteral("Close"), &dialog);
            QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
            layout->addWidget(close, 0, Qt::AlignRight);
            close->setFocus();
            dialog.resize(790, 654);
            dialog.exec();
        }
        window.close();
    });
    window.setCentralWidget(PageView(&window, QStringLiteral("Some words.")));
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
