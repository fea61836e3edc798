// Printer faults met by the real order window and the real CUPS print service on the stress
// tests' private print server: each ends in the failure box with a description that names the
// cause, loses nothing of the entered order, and the next Print works once the cause is gone.
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include <cups/cups.h>

#include "core/OrderFormDocument.h"
#include "platform/QtMessageBoxService.h"
#include "tests/print/PrivateCups.h"
#include "tests/print/StepLog.h"
#include "tests/stress/KillingRelay.h"
#include "tests/stress/OrderSession.h"
#include "tests/stress/StressCups.h"
#include "tests/support/Editions.h"
#include "tests/support/ExpectedDialog.h"
#include "tests/support/OrderSamples.h"
#include "tests/support/ProgramTexts.h"
#include "tests/support/ScriptedMessageBox.h"
#include "ui/controls/PictureBox.h"

using zentrova::platform::MessageBoxKind;
using zentrova::platform::MessageBoxResult;
using zentrova::ui::OrderWindow;
using zentrova::ui::PictureBox;
using namespace zentrova::testing;
namespace texts = zentrova::testing::texts;

namespace {

// The ways a print can fail. Each value needs a branch in both FaultScene::Cause and
// FaultScene::Mend, and a row in the test data with the description the box must show.
enum class Fault {
    ServerStoppedBetweenPrints,
    DefaultQueueDeleted,
    QueueRejectingJobs,
    LpdestNamesMissingQueue,
    ServerKilledBetweenLines,
    ServerKilledWhileSending,
};

// The relay listens in the same directory as the server's own socket, so the two paths differ only
// in the file name.
QString RelaySocket() {
    return QFileInfo(StressServer().socket).path() + QStringLiteral("/relay.sock");
}

// The description expected when the server is gone before any of the document reached it, which is
// why it can say that nothing was printed. The socket named is the one the program was told to
// use.
QString Unreachable(const QString& socket) {
    return QStringLiteral(
               "The print service cannot be reached (CUPS at %1), so nothing was "
               "printed. Check that the printing system of this computer is running, "
               "then press Print again.")
        .arg(socket);
}

// Every job the server knows that is still waiting or printing, or that printed a document
// which is not a whole order form (each ends with the web address and an empty line).
QStringList UnfinishedOrIncompleteJobs() {
    // A form cut short lacks this ending, so comparing the end of a kept document is enough to
    // tell a partial print from a whole one.
    const QByteArray formEnd = QByteArray("Order On-Line at: ") +
                               QByteArray::fromStdString(FreeEdition().Texts.ServiceWebAddress) +
                               "\n\n";
    QStringList wrong;
    for (const JobRecord& listed : AllJobs(StressServer())) {
        // The listed record may be out of date by now, so the job is read again after waiting for
        // it to finish.
        const JobRecord job = WaitUntilFinished(StressServer(), listed.id);
        // Jobs that were cancelled or aborted are no fault here: they will not print any more.
        // What remains is either still waiting after the wait, or has printed and must be whole.
        if (!PendingOrPrinted(job.state)) continue;
        if (job.state != IPP_JSTATE_COMPLETED) {
            wrong << QStringLiteral("job %1 in state %2").arg(job.id).arg(job.state);
        } else if (!KeptDocument(StressServer(), job.id).endsWith(formEnd)) {
            wrong << QStringLiteral("job %1 printed an incomplete form").arg(job.id);
        }
    }
    return wrong;
}

// Counts completed jobs only: each comparison adds 1 or 0. Cancelled and aborted jobs leave the
// count alone.
int PrintedJobCount() {
    int printed = 0;
    for (const JobRecord& job : AllJobs(StressServer()))
        printed += job.state == IPP_JSTATE_COMPLETED;
    return printed;
}

// The bytes the server must have received for the order that TypeVisaOrder enters. Both use the
// free edition, so prices and texts agree.
QByteArray VisaDocument() {
    return DocumentBytes(VisaOrderForm(FreeEdition()));
}

// The order window's two questions answered by script, every other box the real one.
class ScriptedQuestions final : public zentrova::platform::MessageBoxService {
  public:
    MessageBoxResult Show(QWidget* parent, const QString& text, const QString& title,
                          MessageBoxKind kind) override {
        // Only the yes/no questions take scripted answers. The failure box is of another kind and
        // so reaches the real service, where it opens a dialog on the screen.
        if (kind == MessageBoxKind::YesNoQuestion) {
            return questions.Show(parent, text, title, kind);
        }
        return real.Show(parent, text, title, kind);
    }

    ScriptedMessageBox questions;
    zentrova::platform::QtMessageBoxService real;
};

// Sets the fault up and takes it away again.
class FaultScene {
  public:
    // The session is kept by reference and has to outlive the scene, whose hooks reach into it.
    FaultScene(Fault fault, OrderSession& session) : fault_(fault), session_(session) {}

    // Returns whether the fault is really in place, so that a test stops here rather than going on
    // to a print that would succeed.
    bool Cause() {
        switch (fault_) {
            case Fault::ServerStoppedBetweenPrints:
                return StopStressServer();
            case Fault::DefaultQueueDeleted:
                return DeleteStressQueue();
            case Fault::QueueRejectingJobs:
                // The reason given here comes back word for word in the description: "Reason
                // given: Out of paper."
                return RunCupsTool(StressServer(), QStringLiteral("cupsreject"),
                                   {QStringLiteral("-r"), QStringLiteral("Out of paper"),
                                    StressServer().rawQueue});
            case Fault::LpdestNamesMissingQueue:
                // The CUPS library takes the default destination from LPDEST in the environment of
                // this process, so the server itself needs no change.
                qputenv("LPDEST", "zentrova-missing");
                return true;
            case Fault::ServerKilledBetweenLines:
                session_.Lines().afterLine = [](int lines) {
                    if (lines == 30) KillStressServer();
                };
                return true;
            case Fault::ServerKilledWhileSending:
                // The disclaimer stands late in the form: the server has most of the document
                // when it dies.
                relay_ = std::make_unique<KillingRelay>(RelaySocket(), StressServer().socket,
                                                        "Purchaser understands",
                                                        [] { KillStressServer(); });
                // The program is pointed at the relay only once the relay exists. The result tells
                // whether it is listening; if not, the print would fail for another reason than
                // the one under test.
                UseServer(RelaySocket());
                return relay_->Listening();
        }
        return false;
    }

    // Undoes what Cause did for the same fault and returns whether that worked. The next print
    // relies on it.
    bool Mend() {
        switch (fault_) {
            case Fault::ServerStoppedBetweenPrints:
                return StartStressServer();
            case Fault::DefaultQueueDeleted:
                return AddStressQueue();
            case Fault::QueueRejectingJobs:
                return RunCupsTool(StressServer(), QStringLiteral("cupsaccept"),
                                   {StressServer().rawQueue});
            case Fault::LpdestNamesMissingQueue:
                qunsetenv("LPDEST");
                return true;
            case Fault::ServerKilledBetweenLines:
                session_.Lines().afterLine = nullptr;
                return StartStressServer();
            case Fault::ServerKilledWhileSending: {
                // Read before the relay is destroyed in the next step.
                const bool fired = relay_->Fired();
                relay_.reset();
                UseServer(StressServer().socket);
                // If the relay never saw its text, the server was not killed while sending and the
                // row proved nothing, so Mend reports failure.
                return fired && StartStressServer();
            }
        }
        return false;
    }

  private:
    Fault fault_;
    OrderSession& session_;
    // Set only for ServerKilledWhileSending, and null for the other faults.
    std::unique_ptr<KillingRelay> relay_;
};

}  // namespace

// Lets QTest carry a Fault in a data column and fetch it again. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class FaultTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void faultEndsInTheBoxAndNothingIsLost_data();
    void faultEndsInTheBoxAndNothingIsLost();
    void faultThroughTheRealMessageBox();
};

// LPDEST and PRINTER from the tester's own environment would override the server's default queue,
// so both are removed before each test.
void FaultTest::init() {
    QVERIFY(StartStressServer());
    UseServer(StressServer().socket);
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

// Whatever a failed test left behind: the server running, its queue there and accepting.
void FaultTest::cleanup() {
    qunsetenv("LPDEST");
    UseServer(StressServer().socket);
    StartStressServer();
    // cupsaccept fails when the queue does not exist, and that failure is the sign that the queue
    // has to be added again.
    if (!RunCupsTool(StressServer(), QStringLiteral("cupsaccept"), {StressServer().rawQueue})) {
        AddStressQueue();
    }
}

// Only the first row prints an order before the fault. It covers a window that already shows the
// Close caption, while the other rows meet the fault on their first print.
void FaultTest::faultEndsInTheBoxAndNothingIsLost_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("printFirst");
    QTest::addColumn<QString>("description");

    const QString queue = StressServer().rawQueue;
    QTest::newRow("server stopped between two prints")
        << Fault::ServerStoppedBetweenPrints << true << Unreachable(StressServer().socket);
    QTest::newRow("default queue deleted")
        << Fault::DefaultQueueDeleted << false
        << QStringLiteral(
               "The default printer cannot be found: No default destination. Nothing "
               "was printed. Choose a default printer in the printer settings of this "
               "computer, then press Print again.");
    QTest::newRow("queue rejecting jobs")
        << Fault::QueueRejectingJobs << false
        << QStringLiteral(
               "Destination \"%1\" is not accepting jobs. Reason given: Out of paper. "
               "Nothing was printed. Let the printer \"%1\" accept jobs again, or "
               "choose another default printer, then press Print again.")
               .arg(queue);
    QTest::newRow("LPDEST names a missing queue")
        << Fault::LpdestNamesMissingQueue << false
        << QStringLiteral(
               "The default printer cannot be found: LPDEST environment variable "
               "names default destination that does not exist. Nothing was printed. "
               "Choose a default printer in the printer settings of this computer, "
               "then press Print again.");
    QTest::newRow("server killed between two lines")
        << Fault::ServerKilledBetweenLines << false << Unreachable(StressServer().socket);
    // Here the server may already have the job, so the description must not claim that nothing was
    // printed. It sends the user to the queue instead, to avoid a double print.
    QTest::newRow("server killed while the document is sent")
        << Fault::ServerKilledWhileSending << false
        << QStringLiteral(
               "Sending the order form to the printer \"%1\" failed: The connection to "
               "the print service broke off before it confirmed the job. The print "
               "service could not be told to cancel the print job, so the order form may "
               "still be queued and print later. Look at the printer's queue before "
               "pressing Print again.")
               .arg(queue);
}

// Enters an order, causes the fault, prints, and compares the window with how it stood before.
// Then it mends the fault and prints again without typing anything anew.
void FaultTest::faultEndsInTheBoxAndNothingIsLost() {
    QFETCH(Fault, fault);
    QFETCH(bool, printFirst);
    QFETCH(QString, description);

    ScriptedMessageBox boxes;
    OrderSession session(boxes);
    OrderWindow& window = session.Window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ExpectTotalsQuestions(boxes, true, true);
    QVERIFY(TypeVisaOrder(FreeEdition()));
    // Both questions must have been asked by now, so that the failure box is the next box to come.
    QCOMPARE(boxes.UnusedAnswers(), 0);
    QPushButton* cancel = session.Button("Cancel");
    auto* picture1 = window.findChild<PictureBox*>(QStringLiteral("Picture1"));

    int before = NewestJobId(StressServer());
    if (printFirst) {
        Key(Qt::Key_Return);
        QCOMPARE(JobsAfter(StressServer(), before).size(), size_t(1));
        QCOMPARE(cancel->text(), texts::kCloseCaption);
        // A successful print leaves the focus on Cancel, where Enter would not print. Clicking the
        // text box puts the window back where the other rows stand.
        QTest::mouseClick(window.findChild<QLineEdit*>(QStringLiteral("Comments1")),
                          Qt::LeftButton);
        before = NewestJobId(StressServer());
    }
    QCOMPARE(FocusedName(), QStringLiteral("Comments1"));
    const QStringList entered = EnteredOrder(window);
    // With n banners before the print, the window must show n + 1 while the failure box is up and
    // n again after it.
    const qsizetype bannersBefore = picture1->DrawnTexts().size();

    FaultScene scene(fault, session);
    // The fault comes after the order is typed and recorded, so only the print can run into it.
    QVERIFY(scene.Cause());
    // The checks in this callback run while the box is up, the only time the hourglass, the hidden
    // card marks and the extra banner can be seen.
    boxes.Expect(
        description, texts::kPrintFailureTitle, MessageBoxKind::OkExclamation, MessageBoxResult::Ok,
        [&](const AskedMessageBox& box) {
            QCOMPARE(box.parent.data(), &window);
            QCOMPARE(int(box.icon), int(QMessageBox::Warning));
            QVERIFY(PointerIsHourglass());
            QVERIFY(!window.findChild<PictureBox*>(QStringLiteral("Picture2"))->isVisible());
            QCOMPARE(picture1->DrawnTexts().size(), bannersBefore + 1);
        });
    Key(Qt::Key_Return);  // Enter in a text box presses Print
    // Shows that the box really came; without it, the checks in the callback would never have run.
    QCOMPARE(boxes.UnusedAnswers(), 0);

    QCOMPARE(EnteredOrder(window), entered);
    // A failed print leaves the caption as it was: Close if an order was printed earlier,
    // otherwise still Cancel.
    QCOMPARE(cancel->text(), printFirst ? texts::kCloseCaption : texts::kCancelCaption);
    // The failed print took its banner back; the card marks show again unless an order printed.
    QCOMPARE(picture1->DrawnTexts().size(), bannersBefore);
    QCOMPARE(window.findChild<PictureBox*>(QStringLiteral("Picture2"))->isVisible(), !printFirst);
    QCOMPARE(FocusedName(), QStringLiteral("Comments1"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(window.isVisible());

    QVERIFY(scene.Mend());
    // Nothing of the failed print waits in the queue or printed, now that the server is back.
    // (A server that was killed forgets the jobs it had not yet saved and hands out their
    // numbers again, so every job it knows is looked at.)
    QCOMPARE(UnfinishedOrIncompleteJobs(), QStringList());
    // Counted only after the mend, because a restarted server may know fewer jobs than before. The
    // wait above has also let jobs finish that would otherwise add to the count later.
    const int printedBefore = PrintedJobCount();

    Key(Qt::Key_Return);
    const int jobId = session.Printer().LastJobId();
    QVERIFY(jobId > 0);
    QCOMPARE(WaitUntilFinished(StressServer(), jobId).state, int(IPP_JSTATE_COMPLETED));
    QCOMPARE(KeptDocument(StressServer(), jobId), VisaDocument());
    // Exactly one more: the failed attempt must not print along with the new one.
    QCOMPARE(PrintedJobCount(), printedBefore + 1);
    QCOMPARE(cancel->text(), texts::kCloseCaption);
    QCOMPARE(FocusedName(), QStringLiteral("Cancel"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// The same course as above for one fault, but with the real failure box on the screen, which
// checks its title, text, buttons, icon and parent as the user gets them.
void FaultTest::faultThroughTheRealMessageBox() {
    ScriptedQuestions boxes;
    OrderSession session(boxes);
    OrderWindow& window = session.Window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ExpectTotalsQuestions(boxes.questions, true, true);
    QVERIFY(TypeVisaOrder(FreeEdition()));
    QCOMPARE(boxes.questions.UnusedAnswers(), 0);
    const QStringList entered = EnteredOrder(window);
    const int before = NewestJobId(StressServer());

    QVERIFY(
        RunCupsTool(StressServer(), QStringLiteral("cupsreject"),
                    {QStringLiteral("-r"), QStringLiteral("Paper jam"), StressServer().rawQueue}));
    bool hourglassWhileOpen = false;
    {
        // The handler has to be in place before Enter is pressed, as the real box holds up that
        // key press until it is answered. It notes the pointer first, then closes the box with
        // Return.
        ExpectedDialog expected([&](QDialog& box) {
            hourglassWhileOpen = PointerIsHourglass();
            ExpectedDialog::Type(Qt::Key_Return)(box);
        });
        Key(Qt::Key_Return);
        QCOMPARE(expected.Appeared(), 1);
        const ExpectedDialog::Seen& seen = expected.Dialogs().front();
        QCOMPARE(seen.className, QStringLiteral("zentrova::platform::ClassicMessageBox"));
        QCOMPARE(seen.title, texts::kPrintFailureTitle);
        QCOMPARE(seen.text,
                 QStringLiteral("Destination \"%1\" is not accepting jobs. Reason given: Paper "
                                "jam. Nothing was printed. Let the printer \"%1\" accept jobs "
                                "again, or choose another default printer, then press Print "
                                "again.")
                     .arg(StressServer().rawQueue));
        QCOMPARE(seen.parent.data(), &window);
        QCOMPARE(int(seen.buttons), int(QMessageBox::Ok));
        QCOMPARE(int(seen.icon), int(QMessageBox::Warning));
    }
    // Stays false if no box came, so this also fails when the handler did not run.
    QVERIFY(hourglassWhileOpen);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(EnteredOrder(window), entered);
    QCOMPARE(session.Button("Cancel")->text(), texts::kCancelCaption);
    // A queue that rejects jobs creates none, so there must be no job newer than the last one
    // before the print.
    QVERIFY(JobsAfter(StressServer(), before).empty());

    QVERIFY(RunCupsTool(StressServer(), QStringLiteral("cupsaccept"), {StressServer().rawQueue}));
    // The focus may return only after the closed dialog has handed activation back. Enter prints
    // from this text box, so the test waits for it.
    QTRY_COMPARE(FocusedName(), QStringLiteral("Comments1"));
    Key(Qt::Key_Return);
    // Still counted from before the failed print, so a single job here covers both attempts.
    const std::vector<JobRecord> jobs = JobsAfter(StressServer(), before);
    QCOMPARE(jobs.size(), size_t(1));
    QCOMPARE(KeptDocument(StressServer(), jobs[0].id), VisaDocument());
    QCOMPARE(session.Button("Cancel")->text(), texts::kCloseCaption);
}

QTEST_MAIN(FaultTest)
#include "FaultTest.moc"
