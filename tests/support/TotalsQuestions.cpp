/*
 * Queues the New York and source code questions as yes-or-no boxes, turning each bool into the
 * matching button. The wording comes from ProgramTexts.h, so a change of text in the program shows
 * up as a mismatch in Show().
 */
#include "tests/support/TotalsQuestions.h"

#include <utility>

#include "tests/support/ProgramTexts.h"

namespace zentrova::testing {
namespace {

platform::MessageBoxResult Answer(bool yes) {
    return yes ? platform::MessageBoxResult::Yes : platform::MessageBoxResult::No;
}

}  // namespace

ScriptedMessageBox& ExpectTotalsQuestions(ScriptedMessageBox& boxes, bool livesInNewYork,
                                          bool buysSourceCode,
                                          ScriptedMessageBox::WhileShown whileNewYork,
                                          ScriptedMessageBox::WhileShown whileSourceCode) {
    // Expect() returns the same object, so the chain's order is the order of asking.
    return boxes
        .Expect(texts::kNewYorkQuestion, texts::kNewYorkTitle,
                platform::MessageBoxKind::YesNoQuestion, Answer(livesInNewYork),
                std::move(whileNewYork))
        .Expect(texts::kSourceCodeQuestion, texts::kSourceCodeTitle,
                platform::MessageBoxKind::YesNoQuestion, Answer(buysSourceCode),
                std::move(whileSourceCode));
}

}  // namespace zentrova::testing
