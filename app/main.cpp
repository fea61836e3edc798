#include <QApplication>

#include "app/OrderProgram.h"
#include "platform/SessionBus.h"

int main(int argc, char* argv[]) {
    zentrova::platform::UseNoSessionBusWhereNoneRuns();
    QApplication app(argc, argv);
    zentrova::ui::OrderProgram program;
    program.Start();
    return QApplication::exec();
}
