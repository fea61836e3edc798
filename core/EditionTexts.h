#pragma once

#include <array>
#include <string>

namespace zentrova {

// The texts of one edition: who is paid, where the card-order service is found, who holds the
// copyright.
struct EditionTexts {
    std::string PayeeName;
    std::array<std::string, 3> PayeeAddressLines;  // the third is the country line
    std::string ServiceWebAddress;
    std::string CopyrightNotice;

    bool operator==(const EditionTexts&) const = default;
};

}  // namespace zentrova
