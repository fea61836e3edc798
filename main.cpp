/*
 * Starts the order program, then runs Qt's event loop.
 */
#include <QApplication>

#include "ui/OrderProgram.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Declared after app, so destroyed before it.
    zentrova::ui::OrderProgram program;
    program.Start();
    return QApplication::exec();
}
