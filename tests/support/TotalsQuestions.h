#pragma once

#include "tests/support/ScriptedMessageBox.h"

namespace zentrova::testing {

// Scripts the two questions that leaving the number of copies asks, New York first, each
// answered Yes or No; whileNewYork and whileSourceCode run while the one or the other is open.
ScriptedMessageBox& ExpectTotalsQuestions(ScriptedMessageBox& boxes, bool livesInNewYork,
                                          bool buysSourceCode,
                                          ScriptedMessageBox::WhileShown whileNewYork = {},
                                          ScriptedMessageBox::WhileShown whileSourceCode = {});

}  // namespace zentrova::testing
