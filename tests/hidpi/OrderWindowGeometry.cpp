// Prints the order window's layout as the running program has it, one line per control:
//   NAME LEFT TOP WIDTH HEIGHT LINES
// with the place relative to the window's client area (the window's own line gives its place
// on the screen) and, for labels, the number of lines their word wrap shows. The high-DPI test
// runs it at scale factor 1 to compare the window at scale 2 with it.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextStream>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "tests/hidpi/WrappedText.h"
#include "tests/support/Editions.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zentrova::app::SystemServices services;
    zentrova::app::OrderProgram program(zentrova::testing::FreeEdition(), services.messageBoxes,
                                        services.clock, services.printer);
    program.Start();
    QWidget& window = program.Window();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    QTextStream out(stdout);
    out << "devicePixelRatio " << window.devicePixelRatioF() << '\n';
    const QRect frame = window.geometry();
    out << window.objectName() << ' ' << frame.x() << ' ' << frame.y() << ' ' << frame.width()
        << ' ' << frame.height() << " 0\n";
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty()) {
            continue;  // the toolkit's own parts of a control
        }
        const QPoint place = control->mapTo(&window, QPoint(0, 0));
        const auto* label = qobject_cast<const QLabel*>(control);
        const int lines = label ? zentrova::testing::WrappedLineCount(label->text(), label->font(),
                                                                      label->width())
                                : 0;
        out << control->objectName() << ' ' << place.x() << ' ' << place.y() << ' '
            << control->width() << ' ' << control->height() << ' ' << lines << '\n';
    }
    return 0;
}
