#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "print/service/PrintService.h"
#include "tests/print/StepLog.h"

namespace zentrova::testing {

// A print service that keeps each finished document and logs every call; it can fail at the
// n-th call of one operation with a given description, as a printer would.
class RecordingPrintService final : public print::PrintService {
  public:
    explicit RecordingPrintService(StepLog& log) : log_(log) {}

    // operation is "PrintText", "EndLine" or "EndDocument"; occurrence counts from 1.
    void FailAt(const QString& operation, int occurrence, print::PrintFailureFacts failure);

    void PrintText(const std::string& text) override;
    void EndLine() override;
    void EndDocument() override;

    const std::vector<QByteArray>& Documents() const { return documents_; }

  private:
    void Call(const QString& operation, const QString& logged);

    StepLog& log_;
    QString failingOperation_;
    int failingOccurrence_ = 0;
    print::PrintFailureFacts failure_;
    int calls_ = 0;
    QByteArray current_;
    std::vector<QByteArray> documents_;
};

}  // namespace zentrova::testing
