#pragma once

#include <string>
#include <vector>

#include "core/TotalsDialogue.h"

namespace zentrova::testing {

// The window's side of the totals computation as a record: every label written ("Label2=
// 0.00") and every question asked ("ask New York", "ask source code"), in order, answered with
// the answers it was given.
class RecordingDialogue final : public TotalsDialogue {
  public:
    RecordingDialogue(bool livesInNewYork, bool buysSourceCode)
        : livesInNewYork_(livesInNewYork), buysSourceCode_(buysSourceCode) {}

    void WriteLabel(AmountLabel label, const std::string& text) override {
        static constexpr const char* kNames[] = {"Label1", "Label2", "Label7", "Label3"};
        events.push_back(std::string(kNames[static_cast<int>(label)]) + "=" + text);
    }
    bool AskLivesInNewYork() override {
        events.emplace_back("ask New York");
        return livesInNewYork_;
    }
    bool AskBuysSourceCode() override {
        events.emplace_back("ask source code");
        return buysSourceCode_;
    }

    std::vector<std::string> events;

  private:
    bool livesInNewYork_;
    bool buysSourceCode_;
};

}  // namespace zentrova::testing
