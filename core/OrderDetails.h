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

// The fields the buyer types into, one row each, in the order of the Tab key: the name of the
// text box in the order window, which is also the name of its text in OrderDetails. Every one
// of them may hold what the buyer would not leave behind (the card, a name, an address), so a
// print wipes each copy it made of them (kTypedFields). Text1 is the number of copies. A list that
// C++ can read twice, to declare the texts and to make the table: a new field is one row here and
// its text box in the window's layout.
#define ZENTROVA_TYPED_FIELDS(FIELD) \
    FIELD(Company)                   \
    FIELD(FirstName)                 \
    FIELD(LastName)                  \
    FIELD(CompuserveMem)             \
    FIELD(Address)                   \
    FIELD(City)                      \
    FIELD(State)                     \
    FIELD(Zip)                       \
    FIELD(DayPhone)                  \
    FIELD(FaxPhone)                  \
    FIELD(Text1)                     \
    FIELD(CardName)                  \
    FIELD(CardNum)                   \
    FIELD(CardExp)                   \
    FIELD(Original)                  \
    FIELD(Comments1)

// What the printed order form reads from the order window: one field per control, named
// after the control, texts exactly as typed.
struct OrderDetails {
#define ZENTROVA_TYPED_TEXT(name) std::string name;
    ZENTROVA_TYPED_FIELDS(ZENTROVA_TYPED_TEXT)
#undef ZENTROVA_TYPED_TEXT
    bool Option1 = false;      // 3 1/2 inch diskette
    bool Option2 = false;      // 5 1/4 inch diskette
    bool Option3 = false;      // e-mail delivery
    PaymentChoices Option4{};  // payment: 0 Check, 1 Other, 2 VISA, 3 MasterCard
};

// One field the buyer types into: its text box and its text in the order.
struct TypedField {
    const char* control;
    decltype(&OrderDetails::Company) text;  // a pointer to one of the order's texts
};

// Read by the window (what it takes from each box), the print (what it wipes) and the tests.
inline constexpr std::array kTypedFields{
#define ZENTROVA_TYPED_ROW(name) TypedField{#name, &OrderDetails::name},
    ZENTROVA_TYPED_FIELDS(ZENTROVA_TYPED_ROW)
#undef ZENTROVA_TYPED_ROW
};

}  // namespace zentrova
