#pragma once

#include <QString>

// The program's own fixed texts that the tests look for, written out here once, as the buyer
// reads them, rather than taken from the code under test.
namespace zentrova::testing::texts {

// The two questions asked when the buyer leaves the number of copies.
inline const QString kNewYorkQuestion = QStringLiteral("Do You Live In New York");
inline const QString kNewYorkTitle = QStringLiteral("Sales Tax");
inline const QString kSourceCodeQuestion =
    QStringLiteral("Would you like to purchase the Source Code?");
inline const QString kSourceCodeTitle = QStringLiteral("Shipping");

// The Print command.
inline const QString kPrintFailureTitle =
    QStringLiteral("Unable To Print, Please Check Your Printer");
inline const QString kBanner = QStringLiteral("THANKS for your Order!");
inline const QString kCancelCaption = QStringLiteral("&Cancel");
inline const QString kCloseCaption = QStringLiteral("&Close");

}  // namespace zentrova::testing::texts
