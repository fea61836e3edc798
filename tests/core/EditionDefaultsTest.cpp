// The free edition the tests run with is the one the README promises a build without options:
// its table of build options, read here, against the edition, and its tax percent on the
// printed form.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "core/OrderFormDocument.h"
#include "tests/support/Editions.h"
#include "tests/support/OrderSamples.h"

namespace zentrova {
namespace {

// The default column of the README's tables of build options, by option name.
std::map<std::string, std::string> ReadmeDefaults() {
    std::ifstream readme(ZENTROVA_README);
    const std::regex row(R"(^\| `(ZENTROVA_[A-Z0-9_]+)` \|.*\| `([^`]*)` \|$)");
    std::map<std::string, std::string> defaults;
    std::smatch match;
    for (std::string line; std::getline(readme, line);) {
        if (std::regex_match(line, match, row)) {
            defaults[match[1]] = match[2];
        }
    }
    return defaults;
}

// "8.00" as 800, "25" as 2500: a decimal with at most two places, as the options take it.
std::int64_t Hundredths(const std::string& decimal) {
    const std::size_t point = decimal.find('.');
    std::string fraction = point == std::string::npos ? "" : decimal.substr(point + 1);
    fraction.resize(2, '0');
    return std::stoll(decimal.substr(0, point)) * 100 + std::stoll(fraction);
}

TEST(EditionDefaults, TheFreeEditionIsTheReadmesDefaults) {
    const std::map<std::string, std::string> readme = ReadmeDefaults();
    for (const char* option :
         {"ZENTROVA_PAYEE_NAME", "ZENTROVA_PAYEE_ADDRESS_LINE1", "ZENTROVA_PAYEE_ADDRESS_LINE2",
          "ZENTROVA_PAYEE_ADDRESS_LINE3", "ZENTROVA_SERVICE_WEB_ADDRESS",
          "ZENTROVA_COPYRIGHT_NOTICE", "ZENTROVA_UNIT_PRICE", "ZENTROVA_SOURCE_CODE_PRICE",
          "ZENTROVA_SALES_TAX_PERCENT"}) {
        ASSERT_EQ(readme.count(option), 1u) << option << " in the README's build options";
    }
    const Edition& free = testing::FreeEdition();
    EXPECT_EQ(free.Texts.PayeeName, readme.at("ZENTROVA_PAYEE_NAME"));
    EXPECT_EQ(free.Texts.PayeeAddressLines[0], readme.at("ZENTROVA_PAYEE_ADDRESS_LINE1"));
    EXPECT_EQ(free.Texts.PayeeAddressLines[1], readme.at("ZENTROVA_PAYEE_ADDRESS_LINE2"));
    EXPECT_EQ(free.Texts.PayeeAddressLines[2], readme.at("ZENTROVA_PAYEE_ADDRESS_LINE3"));
    EXPECT_EQ(free.Texts.ServiceWebAddress, readme.at("ZENTROVA_SERVICE_WEB_ADDRESS"));
    EXPECT_EQ(free.Texts.CopyrightNotice, readme.at("ZENTROVA_COPYRIGHT_NOTICE"));
    EXPECT_EQ(free.Prices.UnitPriceCents, Hundredths(readme.at("ZENTROVA_UNIT_PRICE")));
    EXPECT_EQ(free.Prices.SourceCodePriceCents,
              Hundredths(readme.at("ZENTROVA_SOURCE_CODE_PRICE")));
    EXPECT_EQ(free.Prices.SalesTaxPercentHundredths,
              Hundredths(readme.at("ZENTROVA_SALES_TAX_PERCENT")));
}

// The README's "8.00", and the tax line of the free edition's form.
TEST(EditionDefaults, TheFreeFormAnnouncesTheReadmesEightPercent) {
    EXPECT_EQ(ReadmeDefaults().at("ZENTROVA_SALES_TAX_PERCENT"), "8.00");
    const auto lines =
        BuildOrderFormLines(testing::VisaOrder(testing::FreeEdition()),
                            testing::HandWorked(testing::FreeEdition()).visaOrderTotals,
                            testing::kPrintDay, testing::FreeEdition());
    EXPECT_EQ(lines.at(16),
              "            New York State residents add 8.00% sales tax ----    0.00");
}

}  // namespace
}  // namespace zentrova
