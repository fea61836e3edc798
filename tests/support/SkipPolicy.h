#pragma once

#include <cstdlib>
#include <cstring>

namespace zentrova::testing {

// A test that cannot run here (a locale or a font missing) says why and skips; where every
// package the suite needs is installed, as in CI (ZENTROVA_NO_SKIP=1), it fails instead, so
// that nothing is left untested without anyone noticing.
inline bool SkipsAreFailures() {
    const char* value = std::getenv("ZENTROVA_NO_SKIP");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

}  // namespace zentrova::testing

// QSKIP, or QFAIL where skips are failures; for QtTest functions.
#define ZENTROVA_QSKIP(reason)                                                   \
    do {                                                                         \
        if (zentrova::testing::SkipsAreFailures()) QFAIL("cannot run: " reason); \
        QSKIP(reason);                                                           \
    } while (false)
