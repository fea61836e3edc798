// What only a build can show: the build options reach the real program. The program, as built
// and shipped, prints on a private print server from an X server of its own; the printed form
// carries the payee, the service's web address and the prices the build was configured with,
// compared with the options themselves (given to this test by CMake), never with the program's
// own reading of them.
#include <QProcess>
#include <QTest>
#include <string>
#include <vector>

#include "tests/print/PrivateCups.h"

using namespace zentrova::testing;

namespace {

// An option's decimal with two places and thousands commas, as the form prints a price:
// "19.95" -> "19.95", "25" -> "25.00", "1000" -> "1,000.00".
QByteArray TwoPlaces(const QByteArray& decimal, bool thousands) {
    const qsizetype point = decimal.indexOf('.');
    QByteArray whole = point < 0 ? decimal : decimal.left(point);
    QByteArray fraction = point < 0 ? QByteArray() : decimal.mid(point + 1);
    while (whole.size() > 1 && whole.startsWith('0')) whole.remove(0, 1);
    fraction = (fraction + "00").left(2);
    if (thousands) {
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, ',');
    }
    return whole + "." + fraction;
}

}  // namespace

class BuildEditionPrintTest : public QObject {
    Q_OBJECT
  private slots:
    void theFormCarriesTheBuildsTextsAndPrices();

  private:
    QString XdoTool(const QStringList& arguments, bool mustSucceed = true);
};

QString BuildEditionPrintTest::XdoTool(const QStringList& arguments, bool mustSucceed) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted() || !tool.waitForFinished(60000) ||
        (mustSucceed && tool.exitCode() != 0)) {
        QTest::qFail(qPrintable("xdotool " + arguments.join(' ') + " failed"), __FILE__, __LINE__);
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

void BuildEditionPrintTest::theFormCarriesTheBuildsTextsAndPrices() {
    UseServer(MainServer().socket);
    const int before = NewestJobId(MainServer());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(ZENTROVA_PROGRAM), {});
    QVERIFY(program.waitForStarted());

    // Enter, with the keyboard in Company, prints the order as the window opens.
    const QString window = XdoTool({"search", "--sync", "--onlyvisible", "--name", "^Order Form$"})
                               .section('\n', 0, 0);
    QVERIFY(!window.isEmpty());
    // Until the program has the keyboard, Enter would go to the window it left.
    QTRY_COMPARE_WITH_TIMEOUT(XdoTool({"getwindowfocus"}, false), window, 30000);
    XdoTool({"key", "Return"});
    QTRY_COMPARE_WITH_TIMEOUT(JobsAfter(MainServer(), before).size(), std::size_t{1}, 30000);
    XdoTool({"key", "alt+e"});
    QVERIFY(program.waitForFinished(30000));

    const QByteArray payee = ZENTROVA_OPTION_PAYEE_NAME;
    const QByteArray web = ZENTROVA_OPTION_SERVICE_WEB_ADDRESS;
    const QByteArrayList lines =
        KeptDocument(MainServer(), JobsAfter(MainServer(), before).front().id).split('\n');
    QCOMPARE(lines.size(), 50);  // 49 lines, each ended
    QCOMPARE(lines[5], QByteArray(6, ' ') + "payable to " + payee + " & remit to:");
    QCOMPARE(lines[7], QByteArray(29, ' ') + payee);
    QCOMPARE(lines[8], QByteArray(29, ' ') + ZENTROVA_OPTION_PAYEE_ADDRESS_LINE1);
    QCOMPARE(lines[9], QByteArray(29, ' ') + ZENTROVA_OPTION_PAYEE_ADDRESS_LINE2);
    QCOMPARE(lines[10], QByteArray(29, ' ') + ZENTROVA_OPTION_PAYEE_ADDRESS_LINE3);
    QVERIFY2(lines[15].endsWith(" copies at $" + TwoPlaces(ZENTROVA_OPTION_UNIT_PRICE, true) +
                                " (U.S.) per copy ------    "),
             lines[15].constData());
    QVERIFY2(
        lines[16].contains("New York State residents add " +
                           TwoPlaces(ZENTROVA_OPTION_SALES_TAX_PERCENT, false) + "% sales tax "),
        lines[16].constData());
    QCOMPARE(lines[36], QByteArray(10, ' ') + "For Credit Card orders, Visit " + web);
    QCOMPARE(lines[47], "Order On-Line at: " + web);
}

QTEST_GUILESS_MAIN(BuildEditionPrintTest)
#include "BuildEditionPrintTest.moc"
