#pragma once

#include "print/service/PrintService.h"
#include "tests/print/StepLog.h"

namespace zentrova::testing {

// Passes every call on to a real print service and logs it, failed calls included.
class PrintServiceSpy final : public print::PrintService {
  public:
    PrintServiceSpy(StepLog& log, print::PrintService& real) : log_(log), real_(real) {}

    void PrintText(const std::string& text) override {
        log_.Record(QStringLiteral("PrintText ") + QString::fromStdString(text));
        real_.PrintText(text);
    }
    void EndLine() override {
        log_.Record(QStringLiteral("EndLine"));
        real_.EndLine();
    }
    void EndDocument() override {
        log_.Record(QStringLiteral("EndDocument"));
        real_.EndDocument();
    }

  private:
    StepLog& log_;
    print::PrintService& real_;
};

}  // namespace zentrova::testing
