#pragma once

#include "core/Edition.h"

namespace zentrova::testing {

// The editions the tests run with, written out by hand rather than taken from the build.
//
// The free edition: the defaults of the build options as the README lists them, nothing per
// copy, $25 for the source code, 8.00% New York tax.
const Edition& FreeEdition();
// An author's priced edition: $19.95 a copy, $7.50 for the source code, 6.25% tax, with a long
// payee name and texts of its own.
const Edition& PricedEdition();

}  // namespace zentrova::testing
