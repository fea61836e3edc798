/*
 * Answers dialogs that block the test in exec(). For its lifetime the object filters the events of
 * the whole application; the first Show of a dialog is recorded, and the handler is queued for the
 * dialog's own event loop to run. The number of recorded dialogs decides whether the next one is
 * still expected and whether the destructor reports too few. Events are only observed, so dialogs
 * behave as usual.
 */
#include "tests/support/ExpectedDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QTest>

namespace zentrova::testing {
namespace {

// Reports at the place where the test created the object. qFail only records the failure, so
// callers carry on and must clean up themselves.
void Fail(const QString& message, const std::source_location& where) {
    QTest::qFail(qPrintable(message), where.file_name(), static_cast<int>(where.line()));
}

}  // namespace

ExpectedDialog::ExpectedDialog(Handler handler, int times, std::source_location where)
    : handler_(std::move(handler)), expected_(times), where_(where) {
    qApp->installEventFilter(this);
}

ExpectedDialog::~ExpectedDialog() {
    qApp->removeEventFilter(this);
    if (Appeared() < expected_) {
        Fail(QStringLiteral("expected %1 dialog(s), %2 appeared").arg(expected_).arg(Appeared()),
             where_);
    }
}

ExpectedDialog::Handler ExpectedDialog::Click(QMessageBox::StandardButton button) {
    return [button](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        QAbstractButton* target = box ? box->button(button) : nullptr;
        if (!target) {
            QTest::qFail("the dialog has no such button", __FILE__, __LINE__);
            // Without this exec() would not return, as no click is coming.
            dialog.reject();
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton);
    };
}

ExpectedDialog::Handler ExpectedDialog::Type(Qt::Key key) {
    return [key](QDialog& dialog) {
        QWidget* receiver = QApplication::focusWidget();
        // Focus may be absent or in another window; the key then goes to the dialog itself.
        if (!receiver || receiver->window() != &dialog) {
            receiver = &dialog;
        }
        QTest::keyClick(receiver, key);
    };
}

bool ExpectedDialog::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous show events come from the window system, for a restored window say, and would
    // count one dialog twice.
    if (event->type() != QEvent::Show || event->spontaneous()) {
        return false;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow()) {
        return false;
    }
    // The dialog may be deleted before the queued call runs; the pointer is then null.
    QPointer<QDialog> shown(dialog);
    // With one dialog expected, the first sees 0 and is recorded, the second sees 1 and fails. It
    // is not recorded, so the count stays within the expected number.
    if (Appeared() >= expected_) {
        Fail(QStringLiteral("unexpected dialog \"%1\"").arg(dialog->windowTitle()), where_);
        QMetaObject::invokeMethod(
            this,
            [shown] {
                if (shown) shown->reject();
            },
            Qt::QueuedConnection);
        return false;
    }
    Seen seen;
    seen.parent = dialog->parentWidget();
    seen.className = QString::fromLatin1(dialog->metaObject()->className());
    seen.title = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        seen.icon = box->icon();
        seen.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton())
                                                  : QMessageBox::NoButton;
    }
    // Stored before the handler runs, so a dialog that the handler opens is counted after this
    // one.
    seen_.push_back(seen);
    // Answer from inside the dialog's own event loop, once exec() has started it.
    QMetaObject::invokeMethod(
        this,
        [this, shown] {
            if (shown && handler_) {
                handler_(*shown);
            }
        },
        Qt::QueuedConnection);
    return false;
}

}  // namespace zentrova::testing
