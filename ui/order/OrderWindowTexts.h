#pragma once

#include <QString>

#include "core/EditionPrices.h"

namespace zentrova::ui::texts {

// Label12: what the product is, in one paragraph of 424 characters.
inline const QString kProductDescription = QStringLiteral(
    "Zentrova! is pure source code: it needs no additional library or control files. Just load "
    "it into your project, edit a few lines to suit your own product and it is ready to go. It "
    "takes payment by cheque, VISA, MasterCard and whatever else you care to add, turns the "
    "information your user types in into a neat order form and prints it. Use it in place of "
    "the plain order text file that you now ship along with your software.");

// Label11: ends in the edition's source-code price in short ("$25", "$19.95").
inline QString SourceCodeOffer(const EditionPrices& prices) {
    return QStringLiteral(
               ".See how it works! Fill out the form and order the source codes today at only ") +
           QString::fromStdString(prices.SourceCodePriceShortText());
}
// Split so that no "??!" stands in one literal (an old trigraph).
inline const QString kCardServiceOffer = QStringLiteral(
    "Need Someone to handle your Credit Card Orders CHEAP???"
    "! Click the button below!");
inline const QString kOriginalPrefix = QStringLiteral("For Credit Card orders, Visit ");

inline const QString kNewYorkQuestion = QStringLiteral("Do You Live In New York");
inline const QString kNewYorkTitle = QStringLiteral("Sales Tax");
inline const QString kSourceCodeQuestion =
    QStringLiteral("Would you like to purchase the Source Code?");
inline const QString kSourceCodeTitle = QStringLiteral("Shipping");

// Told instead of the questions when the number of copies is too large to price.
inline const QString kCopiesOutOfRangeText = QStringLiteral(
    "The number of copies is too large to work out a price. Please enter a smaller number of "
    "copies.");
inline const QString kCopiesOutOfRangeTitle = QStringLiteral("Number Of Copies");

}  // namespace zentrova::ui::texts
