/*
 * Filters Qt's messages through a handler that drops two warnings of the accessibility bridge and
 * hands the rest to the handler installed before it.
 */
#include "platform/ScreenReaderKeyWarnings.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

namespace zentrova::platform {
namespace {

QtMessageHandler g_passOn = nullptr;

bool IsKeyTimeoutWarning(QtMsgType type, const QString& message) {
    return type == QtWarningMsg &&
           (message.startsWith(QLatin1String("QSpiApplication::keyEventError")) ||
            message.startsWith(QLatin1String(
                "QSpiApplication::notifyKeyboardListenerCallback with no queued key called")));
}

void PassOnAllButKeyTimeouts(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (!IsKeyTimeoutWarning(type, message) && g_passOn != nullptr) {
        g_passOn(type, context, message);
    }
}

}  // namespace

void QuietScreenReaderKeyTimeouts() {
    QtMessageHandler previous = qInstallMessageHandler(PassOnAllButKeyTimeouts);
    // A second call gets this very handler back as the previous one; storing it would make the
    // handler call itself without end.
    if (previous != PassOnAllButKeyTimeouts) {
        g_passOn = previous;
    }
}

}  // namespace zentrova::platform
