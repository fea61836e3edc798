#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>

#include "tests/support/ProgramTexts.h"

// The real program on the private X server the test runs on (own-x-server.sh), driven with real key
// presses through the X server (xdotool), as the buyer would. Each test ends the program with the
// keyboard and checks that it has really gone.
class RealProgramTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysEndTheProgram_data();
    void keysEndTheProgram();
    void anOrderTypedByKeyboardAsksTheQuestionsThenEscEnds();
    void runsAndEndsWithNoSessionBus_data();
    void runsAndEndsWithNoSessionBus();

  private:
    void StartProgram(const QProcessEnvironment& environment);
    QString XdoTool(const QStringList& arguments, bool mustSucceed = true);
    QString WaitForWindow(const QString& title);
    void WaitForKeyboardIn(const QString& window);
    void ExpectProgramEnds();

    QProcessEnvironment environment_;
    QProcess program_;
    QString orderWindow_;
};

void RealProgramTest::initTestCase() {
    environment_ = QProcessEnvironment::systemEnvironment();
    QVERIFY2(!environment_.value("DISPLAY").isEmpty(),
             "no X server: run under tests/support/own-x-server.sh");
    environment_.insert("QT_QPA_PLATFORM", "xcb");
}

void RealProgramTest::init() {
    StartProgram(environment_);
}

void RealProgramTest::StartProgram(const QProcessEnvironment& environment) {
    program_.setProcessEnvironment(environment);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(QStringLiteral(ZENTROVA_PROGRAM), {});
    QVERIFY(program_.waitForStarted());
    orderWindow_ = WaitForWindow(QStringLiteral("Order Form"));
}

void RealProgramTest::cleanup() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
}

QString RealProgramTest::XdoTool(const QStringList& arguments, bool mustSucceed) {
    QProcess tool;
    tool.setProcessEnvironment(environment_);
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForStarted()) {
        QTest::qFail("xdotool (Debian package xdotool) is needed", __FILE__, __LINE__);
        return {};
    }
    if (!tool.waitForFinished(60000) || (mustSucceed && tool.exitCode() != 0)) {
        QTest::qFail(qPrintable("xdotool " + arguments.join(' ') + " failed"), __FILE__, __LINE__);
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// A window with this title on the screen, and the keyboard in it: keys sent before the
// program has taken the focus would go to the window it left.
QString RealProgramTest::WaitForWindow(const QString& title) {
    const QString window =
        XdoTool({"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"})
            .section('\n', 0, 0);
    if (window.isEmpty()) {
        QTest::qFail(qPrintable("no window " + title), __FILE__, __LINE__);
        return {};
    }
    WaitForKeyboardIn(window);
    return window;
}

void RealProgramTest::WaitForKeyboardIn(const QString& window) {
    QTRY_COMPARE_WITH_TIMEOUT(XdoTool({"getwindowfocus"}, false), window, 30000);
}

void RealProgramTest::ExpectProgramEnds() {
    const qint64 pid = program_.processId();
    QVERIFY2(program_.waitForFinished(30000), "the program is still running");
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
    QCOMPARE(::kill(static_cast<pid_t>(pid), 0), -1);  // no such process is left
    QCOMPARE(errno, ESRCH);
}

void RealProgramTest::keysEndTheProgram_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("Esc") << QStringList{"Escape"};
    QTest::newRow("Alt+E for Exit") << QStringList{"alt+e"};
    QTest::newRow("Alt+C for Cancel") << QStringList{"alt+c"};
    QTest::newRow("Tab to Cancel, then space")
        << QStringList{"shift+Tab", "shift+Tab", "shift+Tab", "space"};
}

void RealProgramTest::keysEndTheProgram() {
    QFETCH(QStringList, keys);
    for (const QString& key : keys) {
        XdoTool({"key", key});
    }
    ExpectProgramEnds();
}

void RealProgramTest::anOrderTypedByKeyboardAsksTheQuestionsThenEscEnds() {
    XdoTool({"type", "Acme Widgets"});
    for (int field = 0; field < 13; ++field) {  // Company to Text1
        XdoTool({"key", "Tab"});
    }
    XdoTool({"type", "3"});
    XdoTool({"key", "Tab"});
    WaitForWindow(zentrova::testing::texts::kNewYorkTitle);
    XdoTool({"key", "Return"});  // Yes, the default
    WaitForWindow(zentrova::testing::texts::kSourceCodeTitle);
    XdoTool({"key", "Return"});
    // The keyboard is back in the order window, in the payment options after Text1.
    WaitForKeyboardIn(orderWindow_);
    XdoTool({"key", "Escape"});
    ExpectProgramEnds();
}

// A machine without any session bus: none disabled on purpose, or none given and none running
// where a user session keeps it. The program works and ends cleanly (under AddressSanitizer
// too, which fails the exit status on a leak inside libdbus).
void RealProgramTest::runsAndEndsWithNoSessionBus_data() {
    QTest::addColumn<bool>("disabled");
    QTest::newRow("bus disabled") << true;
    QTest::newRow("no address, no user bus") << false;
}

void RealProgramTest::runsAndEndsWithNoSessionBus() {
    QFETCH(bool, disabled);
    cleanup();  // the program that init() started with the test's own settings
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment environment = environment_;
    if (disabled) {
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    } else {
        environment.remove("DBUS_SESSION_BUS_ADDRESS");
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
    }
    StartProgram(environment);
    XdoTool({"type", "Acme Widgets"});
    XdoTool({"key", "alt+e"});
    ExpectProgramEnds();
}

QTEST_GUILESS_MAIN(RealProgramTest)
#include "RealProgramTest.moc"
