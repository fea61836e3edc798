// The program keeps Qt's screen-reader key timeouts off the terminal and nothing else: the two
// warnings in the words of Qt 6.4's bridge stay away, every other message reaches the handler
// that was there before.
#include <QTest>
#include <QtGlobal>

#include "platform/ScreenReaderKeyWarnings.h"

namespace {

QStringList g_passedOn;

void Record(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message) {
    g_passedOn << message;
}

}  // namespace

class ScreenReaderKeyWarningsTest : public QObject {
    Q_OBJECT
  private slots:
    void onlyTheKeyTimeoutsStayAway_data();
    void onlyTheKeyTimeoutsStayAway();
};

void ScreenReaderKeyWarningsTest::onlyTheKeyTimeoutsStayAway_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("passedOn");
    // As Qt 6.4 writes them (qspiapplicationadaptor.cpp), with the D-Bus error's own words.
    QTest::newRow("a key the registry did not answer in time")
        << int(QtWarningMsg)
        << "QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\" \"Did not "
           "receive a reply. Possible causes include: the remote application did not send a "
           "reply, the message bus security policy blocked the reply, the reply timeout expired, "
           "or the network connection was broken.\""
        << false;
    QTest::newRow("an answer that came after the key was given on")
        << int(QtWarningMsg)
        << "QSpiApplication::notifyKeyboardListenerCallback with no queued key called" << false;
    QTest::newRow("another warning of the bridge")
        << int(QtWarningMsg) << "AtSpiAdaptor::accessibleInterfaces create: " << true;
    QTest::newRow("any other warning")
        << int(QtWarningMsg) << "QFont::setPointSizeF: Point size <= 0 (0.000000)" << true;
    QTest::newRow("the same words as a critical message")
        << int(QtCriticalMsg) << "QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error\""
        << true;
    QTest::newRow("the words inside another message")
        << int(QtWarningMsg) << "Ignored: QSpiApplication::keyEventError" << true;
}

void ScreenReaderKeyWarningsTest::onlyTheKeyTimeoutsStayAway() {
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(bool, passedOn);
    g_passedOn.clear();
    QtMessageHandler before = qInstallMessageHandler(Record);
    zentrova::platform::QuietScreenReaderKeyTimeouts();
    qt_message_output(QtMsgType(type), QMessageLogContext(), message);
    qInstallMessageHandler(before);
    QCOMPARE(g_passedOn, passedOn ? QStringList{message} : QStringList{});
}

QTEST_GUILESS_MAIN(ScreenReaderKeyWarningsTest)
#include "ScreenReaderKeyWarningsTest.moc"
