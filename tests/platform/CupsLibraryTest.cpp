// libcups opened on demand: the print service loads it at its first end of document, and a
// computer without it gets a plain failure instead of a program that does not start.
#include <QFile>
#include <QTest>
#include <string>

#include "platform/CupsLibrary.h"
#include "platform/CupsPrintService.h"

using zentrova::platform::CupsLibrary;
using zentrova::platform::CupsPrintService;
using zentrova::platform::PrintFailure;

namespace {

// The tests compare the whole description with these texts, so a change of even one word in the
// library's or the service's message has to be made here as well.
const QString kNotInstalled = QStringLiteral(
    "The printing system of this computer (CUPS, Debian package libcups2) is not installed, so "
    "nothing was printed. Install it, then press Print again.");
const QString kTooOld = QStringLiteral(
    "The printing system of this computer (CUPS, Debian package libcups2) is too old or "
    "incomplete, so nothing was printed. Install libcups2 2.4 or later, then press Print "
    "again.");
const char* kNoSuchLibrary = "libzentrova-no-such-cups.so.2";
// No print server listens here: these tests print nothing anywhere.
const char* kNoServer = "/tmp/zentrova-no-print-server-here/cups.sock";

// Looks for the library's file name in the list of files mapped into this process, which shows
// whether it is loaded whoever loaded it. An unreadable list ends the run, because returning false
// would look like "not loaded".
bool CupsMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/libcups.so.2");
}

// The description of the failure that loading gives, or empty when it loaded.
QString LoadFailure(CupsLibrary& library) {
    try {
        library.Load();
    } catch (const PrintFailure& failure) {
        return failure.Description();
    }
    // A load that succeeds gives an empty text, which differs from both expected descriptions and
    // so fails the comparison. Exceptions other than PrintFailure pass through.
    return {};
}

QString EndDocumentFailure(CupsPrintService& service) {
    try {
        service.EndDocument();
    } catch (const PrintFailure& failure) {
        return failure.Description();
    }
    return {};
}

}  // namespace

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

// Runs before the other slots, so the environment is in place before libcups is first loaded and
// reads it. LPDEST and PRINTER can name a default printer, and the tester's own choice must not
// play a part.
void CupsLibraryTest::initTestCase() {
    qputenv("CUPS_SERVER", kNoServer);
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

void CupsLibraryTest::printServiceLoadsLibcupsAtTheEndOfTheFirstDocument() {
    QVERIFY(!CupsMapped());
    CupsPrintService service;
    service.PrintText("text");
    service.EndLine();
    // Text and line ends alone must leave the library unloaded; only EndDocument may bring it in.
    QVERIFY(!CupsMapped());

    QCOMPARE(EndDocumentFailure(service),
             QStringLiteral("The print service cannot be reached (CUPS at %1), so nothing was "
                            "printed. Check that the printing system of this computer is "
                            "running, then press Print again.")
                 .arg(QString::fromUtf8(kNoServer)));
    // Loading succeeded although printing failed, so the failure above came from the connection
    // and not from a missing library.
    QVERIFY(CupsMapped());
}

void CupsLibraryTest::missingLibraryFailsPlainly_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("description");

    QTest::newRow("no such library") << QString::fromLatin1(kNoSuchLibrary) << kNotInstalled;
    // The maths library can be opened but has none of the CUPS functions, so this row gets past
    // opening and fails at the lookup of the functions.
    QTest::newRow("a library without the functions") << QStringLiteral("libm.so.6") << kTooOld;
}

void CupsLibraryTest::missingLibraryFailsPlainly() {
    QFETCH(QString, fileName);
    QFETCH(QString, description);

    CupsLibrary library(fileName.toStdString());
    QCOMPARE(LoadFailure(library), description);
    // Tried again, since the buyer may install the package and press Print again.
    QCOMPARE(LoadFailure(library), description);
}

void CupsLibraryTest::printServiceWithoutLibcupsFailsPlainly() {
    CupsPrintService service(kNoSuchLibrary);
    service.PrintText("Zentrova! Order Form");
    service.EndLine();
    QCOMPARE(EndDocumentFailure(service), kNotInstalled);
    QCOMPARE(service.LastJobId(), 0);
    // No text is added in between: the same service must report the same failure again.
    QCOMPARE(EndDocumentFailure(service), kNotInstalled);
}

void CupsLibraryTest::realLibraryWorksThroughItsFunctions() {
    CupsLibrary library;
    const CupsLibrary::Functions& cups = library.Load();
    // Compares addresses: a second Load must hand back the same function table, not another one.
    QCOMPARE(&library.Load(), &cups);

    QCOMPARE(QString::fromUtf8(cups.cupsServer()), QString::fromUtf8(kNoServer));
    // The casts are needed because the struct's fields are plain char pointers; the lookups below
    // only read them. "media" is found in the array of one, while "sides" is not and gives null.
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
    // The request owns its attributes and their strings, so it is deleted only after the string
    // has been compared.
    cups.ippDelete(request);

    char uri[HTTP_MAX_URI];
    // Port 0 leaves the port out and the null user name adds none. "queue one" is put in for %s
    // and its blank encoded, giving /printers/queue%20one.
    QCOMPARE(cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr,
                                   "localhost", 0, "/printers/%s", "queue one"),
             HTTP_URI_STATUS_OK);
    QCOMPARE(QString::fromUtf8(uri), QStringLiteral("ipp://localhost/printers/queue%20one"));
}

QTEST_GUILESS_MAIN(CupsLibraryTest)
#include "CupsLibraryTest.moc"
