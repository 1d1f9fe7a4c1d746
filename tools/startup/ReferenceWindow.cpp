// The yardstick for the start-up benchmark: the least a Qt program does to put a window of the
// table's size, with a menu bar, on the screen.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Reference"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    auto* table = new QWidget(&window);
    table->setFixedSize(648, 437);
    window.setCentralWidget(table);
    window.show();
    return QApplication::exec();
}
