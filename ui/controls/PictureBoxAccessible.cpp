/*
 * Gives Qt a factory that wraps picture boxes in their own accessible interface, and falls back to
 * the drawn lines for the name.
 */
#include "ui/controls/PictureBoxAccessible.h"

#include "ui/controls/PictureBox.h"

namespace zentrova::ui {
namespace {

QAccessibleInterface* ForPictureBox(const QString& className, QObject* object) {
    // Null leaves objects of other classes to the other factories; the match also makes the cast
    // below valid.
    if (className != QLatin1String(PictureBox::staticMetaObject.className())) {
        return nullptr;
    }
    return new PictureBoxAccessible(static_cast<PictureBox*>(object));
}

}  // namespace

PictureBoxAccessible::PictureBoxAccessible(PictureBox* box)
    : QAccessibleWidget(box, box->AccessibleRole()) {}

QString PictureBoxAccessible::text(QAccessible::Text kind) const {
    QString text = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && text.isEmpty()) {
        // Read at each request, so the name follows the lines as they are added or removed.
        text = static_cast<const PictureBox*>(widget())->DrawnTexts().join(QLatin1Char(' '));
    }
    return text;
}

void PictureBoxAccessible::Install() {
    QAccessible::installFactory(ForPictureBox);  // Qt keeps one entry per factory
}

}  // namespace zentrova::ui
