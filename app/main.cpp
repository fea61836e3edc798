#include <QApplication>

#include "app/OrderProgram.h"
#include "app/SystemServices.h"
#include "core/Edition.h"
#include "platform/CoreDumps.h"
#include "platform/EndingSignals.h"
#include "platform/ProcessStart.h"
#include "platform/ScreenReaderCommandKeys.h"
#include "platform/ScreenReaderModifierKeys.h"
#include "platform/SessionBus.h"
#include "platform/UnblockedOutput.h"
#include "platform/WindowSystemChoice.h"

int main(int argc, char* argv[]) {
    // Before anything of the order exists in memory.
    zentrova::platform::ForbidCoreDumps();
    zentrova::platform::KeepOutputFromBlocking();
    zentrova::platform::UseNoSessionBusWhereNoneRuns();
    // The program takes no command line: Qt sees only the program's name, so that none of its
    // own options (-reverse, -style, -platform, ...) changes the windows.
    static char programName[] = "zentrova-order";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : programName, nullptr};
    zentrova::platform::PreferX11WhereAvailable();
    zentrova::platform::PrepareProcessStart();
    QApplication app(qtArgc, qtArgv);
    int status = 0;
    {
        zentrova::platform::EndOnSignals();
        zentrova::platform::ScreenReaderCommandKeys screenReaderCommands;
        QApplication::instance()->installEventFilter(&screenReaderCommands);
        zentrova::platform::ScreenReaderModifierKeys::Watch();
        zentrova::platform::ForgetWindowSystemChoice();
        zentrova::app::SystemServices services;
        // The one place that reads the build options: the rest of the program is given the
        // edition.
        const zentrova::Edition edition = zentrova::Edition::Configured();
        zentrova::app::OrderProgram program(edition, services.messageBoxes, services.clock,
                                            services.printer);
        program.Start();
        status = QApplication::exec();
    }
    return zentrova::platform::ExitBeforeWaylandTeardown(status);
}
