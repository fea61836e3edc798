#pragma once

#include <string>
#include <string_view>

namespace zentrova::fuzz {

// Stops the run with a message naming the broken rule; libFuzzer then saves the input that broke
// it as a crash file, so that the failure can be replayed.
[[noreturn]] void FailRule(std::string_view rule, std::string_view detail);

// `describe` builds the failure's details only when the rule is broken, which keeps the checks
// cheap enough for many thousand runs a second.
template <typename DescribeFailure>
void CheckRule(bool holds, std::string_view rule, DescribeFailure&& describe) {
    if (!holds) {
        FailRule(rule, describe());
    }
}

// The text in double quotes with control characters and non-ASCII bytes escaped, for messages.
std::string Quoted(std::string_view text);

// Switches LC_ALL to de_DE.UTF-8, whose decimal separator is a comma, as a desktop session of a
// German user would. Returns false (after a one-time notice) when that locale is not installed.
bool UseGermanLocale();

// Switches LC_ALL back to "C".
void UseClassicLocale();

}  // namespace zentrova::fuzz
