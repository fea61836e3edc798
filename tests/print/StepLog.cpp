/*
 * Keeps a list of steps, each stored with the pointer's state read at that moment; no override
 * cursor at all counts as no hourglass.
 */
#include "tests/print/StepLog.h"

#include <QCursor>
#include <QGuiApplication>

namespace zentrova::testing {

void StepLog::Record(const QString& what) {
    steps_.push_back({what, PointerIsHourglass()});
}

QStringList StepLog::Names() const {
    QStringList names;
    for (const Step& step : steps_) names << step.what;
    return names;
}

bool PointerIsHourglass() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace zentrova::testing
