#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zentrova::testing {

// What the Print command asked of the window and the printer, in order, and whether the
// hourglass showed at each step.
class StepLog {
  public:
    struct Step {
        QString what;
        bool hourglass = false;
    };

    void Record(const QString& what);
    const std::vector<Step>& Steps() const { return steps_; }
    QStringList Names() const;
    QString Last() const { return steps_.empty() ? QString() : steps_.back().what; }

  private:
    std::vector<Step> steps_;
};

bool PointerIsHourglass();

}  // namespace zentrova::testing
