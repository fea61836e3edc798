// A message box is answered by its buttons alone: hidden and shown again in the middle, as the
// program brings a minimised box back on Wayland, it still waits for the buyer's answer (Qt 6.8
// ends a dialog's exec() at every hide). On Qt's offscreen platform.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/QtMessageBoxService.h"

using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::platform::QtMessageBoxService;

class MessageBoxAnswerTest : public QObject {
    Q_OBJECT
  private slots:
    void aBoxShownAgainWaitsForItsAnswer_data();
    void aBoxShownAgainWaitsForItsAnswer();
};

void MessageBoxAnswerTest::aBoxShownAgainWaitsForItsAnswer_data() {
    QTest::addColumn<MessageBoxKind>("kind");
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<MessageBoxResult>("answer");
    QTest::newRow("a question, answered Yes")
        << MessageBoxKind::YesNoQuestion << QMessageBox::Yes << MessageBoxResult::Yes;
    QTest::newRow("a question, answered No")
        << MessageBoxKind::YesNoQuestion << QMessageBox::No << MessageBoxResult::No;
    QTest::newRow("a notice, closed with OK")
        << MessageBoxKind::OkExclamation << QMessageBox::Ok << MessageBoxResult::Ok;
}

void MessageBoxAnswerTest::aBoxShownAgainWaitsForItsAnswer() {
    QFETCH(MessageBoxKind, kind);
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(MessageBoxResult, answer);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    int shownAgain = 0;
    bool clicked = false;
    QTimer::singleShot(0, this, [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        // Below QDialog, as the program does it (WindowStateGuard).
        box->QWidget::setVisible(false);
        box->QWidget::setVisible(true);
        shownAgain += box->isVisible() ? 1 : 0;
        // On the box: a box already answered and gone clicks nothing.
        QTimer::singleShot(0, box, [&, box] {
            QTest::mouseClick(box->button(button), Qt::LeftButton);
            clicked = true;
        });
    });
    const MessageBoxResult given =
        QtMessageBoxService().Show(&window, QStringLiteral("Text"), QStringLiteral("Title"), kind);
    QCOMPARE(shownAgain, 1);
    QVERIFY2(clicked, "the box ended before its button was clicked");
    QCOMPARE(given, answer);
}

QTEST_MAIN(MessageBoxAnswerTest)
#include "MessageBoxAnswerTest.moc"
