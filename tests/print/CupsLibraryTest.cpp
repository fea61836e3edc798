// libcups opened on demand: the print service loads it at its first end of document, and a
// computer without it gets a plain failure instead of a program that does not start.
#include <QFile>
#include <QTest>
#include <optional>
#include <string>

#include "print/cups/CupsLibrary.h"
#include "print/cups/CupsPrintService.h"

using zentrova::print::CupsLibrary;
using zentrova::print::CupsPrintService;
using zentrova::print::PrintFailure;
using zentrova::print::PrintFailureFacts;
using zentrova::print::PrintFailureReason;

// Checks that libcups is opened only when a document ends, and that a library that is missing or
// lacks the needed functions is reported as a PrintFailure. Two helpers turn that exception into
// an optional, so a test can compare its facts, with an empty optional meaning success. The tests
// share one process, and a library loaded by one stays visible to the next, so their order
// matters. The last test calls the real functions through the loaded table.
Q_DECLARE_METATYPE(PrintFailureReason)

namespace {

const char* kNoSuchLibrary = "libzentrova-no-such-cups.so.2";
// No print server listens here: these tests print nothing anywhere.
const char* kNoServer = "/tmp/zentrova-no-print-server-here/cups.sock";

// Looks for the library among the files that Linux lists as mapped into this process. An
// unreadable list aborts the run, since returning false would let the "not loaded yet" checks pass
// without proof.
bool CupsMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/libcups.so.2");
}

// The reason and libcups's or the loader's words, or nothing when it worked.
std::optional<PrintFailureFacts> LoadFailure(CupsLibrary& library) {
    try {
        library.Load();
    } catch (const PrintFailure& failure) {
        return failure.Facts();
    }
    return std::nullopt;
}

std::optional<PrintFailureFacts> EndDocumentFailure(CupsPrintService& service) {
    try {
        service.EndDocument();
    } catch (const PrintFailure& failure) {
        return failure.Facts();
    }
    return std::nullopt;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, so moving one changes what is
// already loaded when it runs.
class CupsLibraryTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    // First, while nothing in this process has loaded libcups yet.
    void printServiceLoadsLibcupsAtTheEndOfTheFirstDocument();
    void missingLibraryFailsPlainly_data();
    void missingLibraryFailsPlainly();
    void printServiceWithoutLibcupsFailsPlainly();
    void realLibraryWorksThroughItsFunctions();
};

void CupsLibraryTest::initTestCase() {
    // libcups takes a server name starting with a slash as a local socket path. LPDEST and PRINTER
    // are cleared because a destination named there could change which failure is reported.
    qputenv("CUPS_SERVER", kNoServer);
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void CupsLibraryTest::printServiceLoadsLibcupsAtTheEndOfTheFirstDocument() {
    QVERIFY(!CupsMapped());
    CupsPrintService service;
    service.PrintText("text");
    service.EndLine();
    // Text and line ends alone must not load the library.
    QVERIFY(!CupsMapped());

    const std::optional<PrintFailureFacts> failure = EndDocumentFailure(service);
    // QVERIFY leaves the test function when it fails, so the optional is never read while empty.
    QVERIFY(failure);
    QCOMPARE(failure->reason, PrintFailureReason::Unreachable);
    QCOMPARE(failure->server, QString::fromUtf8(kNoServer));
    QVERIFY(CupsMapped());
}

void CupsLibraryTest::missingLibraryFailsPlainly_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<PrintFailureReason>("reason");
    QTest::addColumn<QString>("said");  // the loader's words, which name the file, as a sentence

    QTest::newRow("no such library")
        << QString::fromLatin1(kNoSuchLibrary) << PrintFailureReason::PrintingSystemMissing
        << QStringLiteral("%1: cannot open shared object file: No such file or directory.")
               .arg(QString::fromLatin1(kNoSuchLibrary));
    // The maths library opens but has no CUPS functions, so this row gets past opening and fails
    // at looking up a name.
    QTest::newRow("a library without the functions")
        << QStringLiteral("libm.so.6") << PrintFailureReason::PrintingSystemIncomplete
        << QStringLiteral("libm.so.6 lacks cupsCancelJob2.");
}

void CupsLibraryTest::missingLibraryFailsPlainly() {
    QFETCH(QString, fileName);
    QFETCH(PrintFailureReason, reason);
    QFETCH(QString, said);

    // Both attempts use the same object, so state left by the first failure would show in the
    // second.
    CupsLibrary library(fileName.toStdString());
    // Tried again, since the buyer may install the package and press Print again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const std::optional<PrintFailureFacts> failure = LoadFailure(library);
        QVERIFY(failure);
        QCOMPARE(failure->reason, reason);
        QCOMPARE(failure->said, said);
    }
}

void CupsLibraryTest::printServiceWithoutLibcupsFailsPlainly() {
    CupsPrintService service(kNoSuchLibrary);
    service.PrintText("Zentrova! Order Form");
    service.EndLine();
    // Nothing is sent between the rounds, yet the second end of document must fail the same way
    // and leave the job id at 0.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const std::optional<PrintFailureFacts> failure = EndDocumentFailure(service);
        QVERIFY(failure);
        QCOMPARE(failure->reason, PrintFailureReason::PrintingSystemMissing);
        QCOMPARE(service.LastJobId(), 0);
    }
}

void CupsLibraryTest::realLibraryWorksThroughItsFunctions() {
    CupsLibrary library;
    const CupsLibrary::Functions& cups = library.Load();
    // Comparing addresses shows that a second Load gives back the same table.
    QCOMPARE(&library.Load(), &cups);

    QCOMPARE(QString::fromUtf8(cups.cupsServer()), QString::fromUtf8(kNoServer));
    // The fields of cups_option_t are non-const pointers, hence the casts; the lookup only reads
    // the literals.
    cups_option_t option{const_cast<char*>("media"), const_cast<char*>("iso_a4_210x297mm")};
    QCOMPARE(cups.cupsGetOption("media", 1, &option), option.value);
    QCOMPARE(cups.cupsGetOption("sides", 1, &option), nullptr);

    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    QVERIFY(request);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                      "printer-state-message");
    ipp_attribute_t* attribute =
        cups.ippFindAttribute(request, "requested-attributes", IPP_TAG_KEYWORD);
    QVERIFY(attribute);
    QCOMPARE(QString::fromUtf8(cups.ippGetString(attribute, 0, nullptr)),
             QStringLiteral("printer-state-message"));
    // The attribute and its string belong to the request, so they are read before it is deleted.
    cups.ippDelete(request);

    char uri[HTTP_MAX_URI];
    // Port 0 leaves the port out of the URI, and the coding flag escapes the space, so "queue one"
    // becomes "queue%20one".
    QCOMPARE(cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr,
                                   "localhost", 0, "/printers/%s", "queue one"),
             HTTP_URI_STATUS_OK);
    QCOMPARE(QString::fromUtf8(uri), QStringLiteral("ipp://localhost/printers/queue%20one"));
}

QTEST_GUILESS_MAIN(CupsLibraryTest)
#include "CupsLibraryTest.moc"
