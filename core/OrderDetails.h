#pragma once

#include <array>
#include <string>

namespace zentrova {

// The payment choices, the option buttons Option4(0) to Option4(3): Check, Other, VISA,
// MasterCard.
using PaymentChoices = std::array<bool, 4>;

// VISA or MasterCard: the card fields belong to the order.
constexpr bool PaysByCard(const PaymentChoices& option4) {
    return option4[2] || option4[3];
}

// What the printed order form reads from the order window: one field per control, named
// after the control, texts exactly as typed.
struct OrderDetails {
    std::string Company;
    std::string FirstName;
    std::string LastName;
    std::string CompuserveMem;
    std::string Address;
    std::string City;
    std::string State;
    std::string Zip;
    std::string DayPhone;
    std::string FaxPhone;
    std::string Text1;         // number of copies, as typed
    bool Option1 = false;      // 3 1/2 inch diskette
    bool Option2 = false;      // 5 1/4 inch diskette
    bool Option3 = false;      // e-mail delivery
    PaymentChoices Option4{};  // payment: 0 Check, 1 Other, 2 VISA, 3 MasterCard
    std::string CardName;
    std::string CardNum;
    std::string CardExp;
    std::string Original;
    std::string Comments1;
};

}  // namespace zentrova
