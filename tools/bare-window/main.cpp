// The baseline of the start-up and memory benchmarks: a bare Qt window with the order window's
// flags, size, place and colour, and nothing in it.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setWindowTitle("Bare Window");
    window.setFixedSize(561, 420);
    window.move(29, 24);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    return app.exec();
}
