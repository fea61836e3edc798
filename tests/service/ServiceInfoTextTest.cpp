// The service information text against its approved copy, byte for byte: 1,618 characters, the
// three sections with their headings and empty lines, CR LF between lines, and the empty line,
// the line of one blank and the final line break at its end.
#include <QFile>
#include <QTest>

#include "ui/service/ServiceInfoText.h"

class ServiceInfoTextTest : public QObject {
    Q_OBJECT
  private slots:
    void isTheApprovedText();
};

void ServiceInfoTextTest::isTheApprovedText() {
    QFile golden(QStringLiteral(ZENTROVA_GOLDEN_TEXT));
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName()));
    const QByteArray approved = golden.readAll();
    QCOMPARE(approved.size(), 1618);
    QCOMPARE(zentrova::ui::ServiceInformationText(), QString::fromLatin1(approved));
}

QTEST_APPLESS_MAIN(ServiceInfoTextTest)
#include "ServiceInfoTextTest.moc"
