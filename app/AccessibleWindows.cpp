#include "app/AccessibleWindows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "ui/order/OrderWindow.h"
#include "ui/service/ServiceInfoWindow.h"

namespace zentrova::ui {
namespace {

QAccessibleInterface* WindowRole(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String(OrderWindow::staticMetaObject.className()) ||
        className == QLatin1String(ServiceInfoWindow::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleWindowRoles() {
    QAccessible::installFactory(WindowRole);
}

}  // namespace zentrova::ui
