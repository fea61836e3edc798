#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

namespace zentrova::ui {

// For QAccessible::installFactory: every widget of class Widget is read through Qt's plain
// interface of a widget, in the role given. Qt keeps one entry per factory.
template <typename Widget, QAccessible::Role role>
QAccessibleInterface* AccessibleAs(const QString& className, QObject* object) {
    if (className != QLatin1String(Widget::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), role);
}

}  // namespace zentrova::ui
