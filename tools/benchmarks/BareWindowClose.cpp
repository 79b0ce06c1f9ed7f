// The floor of the close benchmark (installed-start-and-close.sh): a bare Qt
// window with one WebEngine view showing a local page and a File menu whose
// Exit ends it the ordinary way (the event loop returns, everything is torn
// down). Closed with the same keys as the program's window.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWebEngineView>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare WebEngine window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    auto* view = new QWebEngineView(&window);
    view->setHtml(QStringLiteral("<html><body><h1>A page</h1><p>Some words.</p></body></html>"));
    window.setCentralWidget(view);
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
