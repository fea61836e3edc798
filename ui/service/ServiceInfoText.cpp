/*
 * Holds the wording of the service information as a constant table and joins it into one string on
 * request. Adjacent literals without a comma between them form one entry, so a comma dropped
 * between paragraphs would merge them and leave the last entry null instead of failing to compile.
 */
#include "ui/service/ServiceInfoText.h"

#include <array>

namespace zentrova::ui {

namespace {

// One entry per line; a paragraph is one line, which the text box wraps at its width.
constexpr std::array<const char*, 14> kLines = {
    "Profile",
    "",
    "Palvarin is a new Internet company that sells shareware on behalf of its authors. "
    "Through Palvarin, customers can buy, register, upgrade and download the software of "
    "every shareware author registered with us, all in a secure on-line environment. Whether "
    "you write one small utility or a whole family of programs, your customers reach your "
    "products through one friendly address, at any hour of the day. Palvarin takes care of "
    "the selling, so that you can get back to what you do best: writing software.",
    "",
    "History",
    "",
    "Palvarin was started by shareware publishers. Because we publish software ourselves, we "
    "know how much work it takes to sell, register and upgrade software: the orders, the "
    "mail, the key codes and the bookkeeping that keep an author away from writing code. We "
    "built Palvarin to take that work off your hands. Your software is offered for sale and "
    "registration 24 hours a day, 7 days a week, and every order is handled with secure, "
    "real-time processing. Your customers never have to wait for the mail or for office "
    "hours again.",
    "",
    "Services",
    "",
    "There is no fee to sign up. We handle the registrations, downloads, upgrades and the "
    "collection of your royalties for you. Through a secure login you can send us feedback "
    "at any time and see activity reports with your registration and download statistics. Your "
    "royalties are paid every month by direct deposit or by cheque. We also offer an "
    "inexpensive e-mail account and web hosting for your own products.",
    "We are always glad to hear from authors and customers: if there is a service you would "
    "like us to add, please send us your suggestions.",
    "",
    " ",
};

}  // namespace

// Builds the text anew on each call. An empty entry still adds its line end, which makes the blank
// lines: "Profile" followed by "" gives "Profile\r\n\r\n". The entries are read as Latin-1, so a
// character saved as several UTF-8 bytes would show up as several wrong ones.
QString ServiceInformationText() {
    QString text;
    for (const char* line : kLines) {
        text += QString::fromLatin1(line);
        text += QStringLiteral("\r\n");
    }
    // The last entry gets a line end too, so 14 entries give 14 CR LF pairs and the text ends in
    // one.
    return text;
}

}  // namespace zentrova::ui
