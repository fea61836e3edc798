/*
 * Pushes a wait cursor onto Qt's override stack and pops it on destruction, so nested instances
 * balance.
 */
#include "platform/BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace zentrova::platform {

BusyPointer::BusyPointer() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyPointer::~BusyPointer() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace zentrova::platform
