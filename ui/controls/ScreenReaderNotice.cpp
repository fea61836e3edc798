#include "ui/controls/ScreenReaderNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zentrova::ui {
namespace {

QAccessibleInterface* AsNotification(const QString& className, QObject* object) {
    if (className != QLatin1String(ScreenReaderNotice::staticMetaObject.className())) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

}  // namespace

ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QWidget(parent) {
    QAccessible::installFactory(AsNotification);  // Qt keeps one entry per factory
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ScreenReaderNotice::Say(const QString& words) {
    // The name first, so that a screen reader that keeps names has the new words when it
    // hears that the notice is shown.
    hide();
    setAccessibleName(words);
    show();
}

}  // namespace zentrova::ui
