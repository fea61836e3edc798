/*
 * Each print operation goes through Call first, which logs it and may throw, and only then touches
 * the document being built, so a failing call is logged but adds nothing.
 */
#include "tests/print/RecordingPrintService.h"

namespace zentrova::testing {

void RecordingPrintService::FailAt(const QString& operation, int occurrence,
                                   print::PrintFailureFacts failure) {
    failingOperation_ = operation;
    failingOccurrence_ = occurrence;
    failure_ = std::move(failure);
    calls_ = 0;
}

void RecordingPrintService::Call(const QString& operation, const QString& logged) {
    log_.Record(logged);
    // Only calls of the chosen operation are counted, from the last FailAt on: with "EndLine" and
    // 2, the second EndLine throws and the third passes again.
    if (operation == failingOperation_ && ++calls_ == failingOccurrence_) {
        current_.clear();  // as the real service, a failure drops the document
        throw print::PrintFailure(failure_);
    }
}

void RecordingPrintService::PrintText(const std::string& text) {
    Call(QStringLiteral("PrintText"), QStringLiteral("PrintText ") + QString::fromStdString(text));
    current_ += QByteArray::fromStdString(text);
}

void RecordingPrintService::EndLine() {
    Call(QStringLiteral("EndLine"), QStringLiteral("EndLine"));
    current_ += '\n';
}

void RecordingPrintService::EndDocument() {
    Call(QStringLiteral("EndDocument"), QStringLiteral("EndDocument"));
    documents_.push_back(current_);
    current_.clear();
}

}  // namespace zentrova::testing
