/*
 * Reports broken rules and switches the locale for the fuzz checks. A broken rule ends the
 * process, while a locale change lasts for the whole process until UseClassicLocale undoes it.
 */
#include "tests/fuzz/FuzzCheck.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "tests/support/SkipPolicy.h"

namespace zentrova::fuzz {

void FailRule(std::string_view rule, std::string_view detail) {
    // A string_view need not end in a null byte, so each text is printed with its length.
    std::fprintf(stderr, "\n*** RULE BROKEN: %.*s\n*** %.*s\n\n", static_cast<int>(rule.size()),
                 rule.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and index kHex out of
        // bounds.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

bool UseGermanLocale() {
    // A failed setlocale changes nothing, so a false result needs no switch back.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        return true;
    }
    // The static's initialiser runs once, however many inputs ask.
    static const bool noticeShown = [] {
        // Where the suite's packages are all installed, as in CI, that is a failure.
        const bool fails = zentrova::testing::SkipsAreFailures();
        std::fprintf(stderr,
                     "%s: locale de_DE.UTF-8 is not installed (Debian package locales-all); the "
                     "locale checks %s\n",
                     fails ? "error" : "note", fails ? "cannot run" : "are skipped");
        if (fails) std::abort();
        return true;
    }();
    (void)noticeShown;
    return false;
}

void UseClassicLocale() {
    std::setlocale(LC_ALL, "C");
}

}  // namespace zentrova::fuzz
