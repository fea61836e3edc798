// A long session: 300 prints in a row from one order window through the real CUPS print
// service on the private print server. Every print is a complete job, and neither the
// resident memory nor the number of open files grows with the prints.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <map>
#include <set>
#include <vector>

#include <cups/cups.h>

#include "core/OrderFormDocument.h"
#include "tests/print/PrivateCups.h"
#include "tests/stress/OrderSession.h"
#include "tests/stress/StressCups.h"
#include "tests/support/Editions.h"
#include "tests/support/OrderSamples.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"
#include "ui/controls/PictureBox.h"

using zentrova::ui::OrderWindow;
using zentrova::ui::PictureBox;
using namespace zentrova::testing;
namespace texts = zentrova::testing::texts;

namespace {

constexpr int kPrints = 300;
// Prints made before the baseline is taken, so that memory set up once by the first prints does
// not count as growth. It is also the step between counts of open files: after prints 20, 40 and
// so on to 300.
constexpr int kWarmUpPrints = 20;
// Allowed over the 280 prints after the baseline, which is about 7.3 kB for each.
constexpr long kMostGrowthKb = 2048;

// Takes the number from a line such as "VmRSS:   51200 kB" by cutting the six characters of the
// label, trimming the blanks and keeping the first word, here 51200. Returns -1 when there is no
// such line or the file does not open.
long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int OpenFiles() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                .size());
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void threeHundredPrintsFromOneWindow();
};

// Qt Test calls this before the test slot, and skips the slot when the check here fails.
void SoakTest::init() {
    QVERIFY(StartStressServer());
    UseServer(StressServer().socket);
}

void SoakTest::threeHundredPrintsFromOneWindow() {
    ScriptedMessageBox boxes;
    OrderSession session(boxes);
    OrderWindow& window = session.Window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The answers are set up first, because typing the order asks both questions on leaving the
    // copies.
    ExpectTotalsQuestions(boxes, true, true);
    QVERIFY(TypeVisaOrder(FreeEdition()));
    QCOMPARE(boxes.UnusedAnswers(), 0);
    QPushButton* print = session.Button("PrintReorder");

    std::vector<int> jobIds;
    long residentAfterWarmUp = 0;
    int filesAfterWarmUp = 0;
    std::map<int, int> openFilesAt;  // print number -> open files after it
    for (int press = 1; press <= kPrints; ++press) {
        QTest::mouseClick(print, Qt::LeftButton);
        QCoreApplication::processEvents();
        const int jobId = session.Printer().LastJobId();
        // Stops at the first press that repeats the previous id, rather than after all the prints.
        QVERIFY2(jobIds.empty() || jobId != jobIds.back(), qPrintable(QString::number(press)));
        jobIds.push_back(jobId);
        if (press == kWarmUpPrints) {
            residentAfterWarmUp = ResidentKb();
            filesAfterWarmUp = OpenFiles();
        }
        if (press % kWarmUpPrints == 0) openFilesAt[press] = OpenFiles();
    }
    // Read before the kept documents are fetched below, so that their buffers are not measured.
    const long residentAtEnd = ResidentKb();
    qInfo("resident memory after %d prints %ld kB, after %d prints %ld kB: grew by %ld kB",
          kWarmUpPrints, residentAfterWarmUp, kPrints, residentAtEnd,
          residentAtEnd - residentAfterWarmUp);
    // The entry exists because 300 is a multiple of 20; otherwise operator[] would insert a 0
    // here, and the loop over the counts would fail on it.
    qInfo("open files after %d prints %d, after %d prints %d", kWarmUpPrints, filesAfterWarmUp,
          kPrints, openFilesAt[kPrints]);

    QCOMPARE(boxes.Asked().size(), size_t(2));  // the two questions only: no failure box
    // Null means that no override cursor set during a print is still in force.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(session.Button("Cancel")->text(), texts::kCloseCaption);
    QCOMPARE(window.findChild<PictureBox*>(QStringLiteral("Picture1"))->DrawnTexts().size(),
             kPrints);
    QVERIFY2(residentAtEnd - residentAfterWarmUp < kMostGrowthKb,
             qPrintable(QStringLiteral("resident memory grew by %1 kB")
                            .arg(residentAtEnd - residentAfterWarmUp)));
    // Unlike memory, the count has no tolerance: one file left open by each print would show as 20
    // more after print 40.
    for (const auto& [press, files] : openFilesAt) {
        QVERIFY2(files == filesAfterWarmUp,
                 qPrintable(QStringLiteral("%1 open files after %2 prints, %3 after %4")
                                .arg(files)
                                .arg(press)
                                .arg(filesAfterWarmUp)
                                .arg(kWarmUpPrints)));
    }

    // 300 jobs, each complete, each the whole form.
    QCOMPARE(std::set<int>(jobIds.begin(), jobIds.end()).size(), size_t(kPrints));
    // Built once from the same sample order that was typed, then compared byte for byte with every
    // job.
    const QByteArray form = DocumentBytes(VisaOrderForm(FreeEdition()));
    for (const int jobId : jobIds) {
        const int state = FinalJobState(jobId);
        QVERIFY2(state == IPP_JSTATE_COMPLETED,
                 qPrintable(QStringLiteral("job %1 in state %2").arg(jobId).arg(state)));
        QVERIFY2(KeptDocument(StressServer(), jobId) == form,
                 qPrintable(QStringLiteral("job %1 is not the whole form").arg(jobId)));
    }
}

// The class is declared in a .cpp file, so its moc output has to be included here for the Q_OBJECT
// members to be defined.
QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
