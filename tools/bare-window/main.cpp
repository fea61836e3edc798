// The baselines of the start-up and memory benchmarks: a bare Qt window with the order window's
// flags, size, place and colour, and nothing in it (bare-window); and, built with
// ZENTROVA_WITH_LABEL, the same window with one label in Qt's default font (label-window), the
// least that any window showing text pays for fontconfig, a font and its glyphs.
#include <QApplication>
#include <QLabel>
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
#ifdef ZENTROVA_WITH_LABEL
    QLabel label("Company", &window);
    label.move(8, 8);
#endif
    window.show();
    return app.exec();
}
