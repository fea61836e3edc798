#pragma once

#include <QByteArray>

#include "print/cups/CupsLibrary.h"

namespace zentrova::testing {

// One job as the print service sends it, with the same requests in the same order as
// print/cups/CupsTalk.cpp (connect, default destination, its attributes, create the job, send the
// document, read the answer), on the default queue that libcups finds, but made straight from
// the calling thread without any deadline: the floor of a print from a running process. Returns
// the job's id, or 0 when the server did not accept it.
int SubmitFloorPrintJob(const print::CupsLibrary::Functions& cups, const QByteArray& document);

}  // namespace zentrova::testing
