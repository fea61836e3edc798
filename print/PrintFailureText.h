#pragma once

#include <QString>

#include "print/service/PrintFailure.h"

namespace zentrova::print {

// The text of the failure box: what went wrong, what became of the order form, and what the
// buyer can do, in the print service's own words where it gave any.
QString PrintFailureText(const PrintFailureFacts& facts);

}  // namespace zentrova::print
