#pragma once

#include <array>
#include <string>

namespace zentrova {

// Fixed texts chosen when the program is built (see the README's build options).
struct BuildTexts {
    std::string PayeeName;
    std::array<std::string, 3> PayeeAddressLines;  // the third is the country line
    std::string ServiceWebAddress;
    std::string CopyrightNotice;

    // The values this build was configured with.
    static const BuildTexts& Configured();
};

}  // namespace zentrova
