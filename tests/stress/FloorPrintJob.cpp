/*
 * Sends one document to the default queue through the libcups function table it is given, waiting
 * for each answer on the calling thread. Once connected, a failure at any step turns the job id
 * into 0 and control still reaches the shared release code at the end.
 */
#include "tests/stress/FloorPrintJob.h"

#include <cstdio>

#include "print/cups/CupsPrintService.h"

namespace zentrova::testing {

int SubmitFloorPrintJob(const print::CupsLibrary::Functions& cups, const QByteArray& document) {
    const char* title = print::CupsPrintService::kJobTitle;
    http_t* http = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                     cups.cupsEncryption(), 1, 30000, nullptr);
    if (!http) {
        return 0;
    }
    int jobId = 0;
    cups_dest_t* dest = cups.cupsGetNamedDest(http, nullptr, nullptr);
    cups_dinfo_t* info = dest ? cups.cupsCopyDestInfo(http, dest) : nullptr;
    // The success codes 0, 1 and 2 (conflicting) pass; a missing destination leaves info null and
    // skips the request.
    if (info && cups.cupsCreateDestJob(http, dest, info, &jobId, title, 0, nullptr) <=
                    IPP_STATUS_OK_CONFLICTING) {
        const bool sent =
            cups.cupsStartDestDocument(http, dest, info, jobId, title, CUPS_FORMAT_TEXT, 0, nullptr,
                                       1) == HTTP_STATUS_CONTINUE &&
            cups.cupsWriteRequestData(http, document.constData(),
                                      static_cast<size_t>(document.size())) == HTTP_STATUS_CONTINUE;
        char resource[HTTP_MAX_URI];
        std::snprintf(resource, sizeof resource, "/printers/%s", dest->name);
        ipp_t* response = sent ? cups.cupsGetResponse(http, resource) : nullptr;
        // The id was set when the job was created, so it is cleared when the document did not
        // follow.
        if (!response || cups.ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
            jobId = 0;
        }
        cups.ippDelete(response);
    } else {
        jobId = 0;
    }
    if (info) {
        cups.cupsFreeDestInfo(info);
    }
    if (dest) {
        cups.cupsFreeDests(1, dest);
    }
    cups.httpClose(http);
    return jobId;
}

}  // namespace zentrova::testing
