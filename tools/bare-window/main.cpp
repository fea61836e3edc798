// The baselines of the start-up and memory benchmarks: a Qt window with the order window's flags,
// size, place and colour. Built three ways (tools/CMakeLists.txt):
// - bare-window: nothing in it, with the order program's own process set-up;
// - label-window: the same with one label in the order window's own typeface, made Qt's
//   default as the program makes it, the least that any window showing text in that face pays
//   for a font and its glyphs with that set-up;
// - qt-defaults-label-window: the label window as a plain Qt program starts it, reading the
//   whole system fontconfig configuration and the desktop's settings.
// The set-up is the program's own, called through the same functions of platform/ in the same
// order as app/main.cpp, so that whatever changes there changes here.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#ifndef ZENTROVA_QT_DEFAULTS
#include "platform/CoreDumps.h"
#include "platform/ProcessStart.h"
#include "platform/SessionBus.h"
#include "platform/WindowSystemChoice.h"
#endif
#ifdef ZENTROVA_WITH_LABEL
#ifndef ZENTROVA_QT_DEFAULTS
#include "ui/controls/WindowFonts.h"
#endif
#endif

int main(int argc, char* argv[]) {
#ifndef ZENTROVA_QT_DEFAULTS
    zentrova::platform::ForbidCoreDumps();
    zentrova::platform::UseNoSessionBusWhereNoneRuns();
    zentrova::platform::PreferX11WhereAvailable();
    zentrova::platform::PrepareProcessStart();
#endif
    QApplication app(argc, argv);
#ifndef ZENTROVA_QT_DEFAULTS
    zentrova::platform::ForgetWindowSystemChoice();
#endif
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
#ifndef ZENTROVA_QT_DEFAULTS
    const zentrova::ui::WindowFonts& fonts = zentrova::ui::WindowFonts::Standard();
    fonts.MakeDefaultTypeface();
    label.setFont(fonts.regular);
#endif
    label.move(8, 8);
#endif
    window.show();
    return app.exec();
}
