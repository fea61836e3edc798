#include "ui/controls/ScreenReaderNotice.h"

#include "ui/controls/AccessibleAs.h"

namespace zentrova::ui {

ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QWidget(parent) {
    QAccessible::installFactory(AccessibleAs<ScreenReaderNotice, QAccessible::Notification>);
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
