/*
 * Registers a factory with Qt's accessibility layer that gives the two named window classes the
 * Window role and answers null for other objects, which leaves them to Qt's remaining factories.
 */
#include "app/AccessibleWindows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "ui/order/OrderWindow.h"
#include "ui/service/ServiceInfoWindow.h"

namespace zentrova::app {
namespace {

QAccessibleInterface* WindowRole(const QString& className, QObject* object) {
    // The cast to QWidget below relies on this check.
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String(ui::OrderWindow::staticMetaObject.className()) ||
        className == QLatin1String(ui::ServiceInfoWindow::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleWindowRoles() {
    QAccessible::installFactory(WindowRole);
}

}  // namespace zentrova::app
