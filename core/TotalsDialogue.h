#pragma once

#include <cstdint>
#include <string>

namespace zentrova {

enum class AmountLabel : std::uint8_t { Label1, Label2, Label7, Label3 };

// The window's side of the totals computation: it shows each amount as soon as it is known
// and asks the two questions at their steps.
class TotalsDialogue {
  public:
    virtual ~TotalsDialogue() = default;
    virtual void WriteLabel(AmountLabel label, const std::string& text) = 0;
    virtual bool AskLivesInNewYork() = 0;
    virtual bool AskBuysSourceCode() = 0;
};

}  // namespace zentrova
