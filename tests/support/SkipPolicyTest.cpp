#include <QTest>

#include "tests/support/SkipPolicy.h"

// A test that cannot run here; ctest runs it once as on a developer's machine, where it must
// skip with its reason, and once as in CI, where the same skip must fail the run.
class SkipPolicyTest : public QObject {
    Q_OBJECT

  private slots:
    void cannotRunHere() { ZENTROVA_QSKIP("the locale this test needs is missing"); }
};

QTEST_APPLESS_MAIN(SkipPolicyTest)
#include "SkipPolicyTest.moc"
