#include <QApplication>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "platform/ProcessStart.h"
#include "platform/SessionBus.h"

int main(int argc, char* argv[]) {
    zentrova::platform::UseNoSessionBusWhereNoneRuns();
    zentrova::platform::PrepareProcessStart();
    QApplication app(argc, argv);
    zentrova::app::SystemServices services;
    zentrova::app::OrderProgram program(services.messageBoxes, services.clock, services.printer);
    program.Start();
    return QApplication::exec();
}
