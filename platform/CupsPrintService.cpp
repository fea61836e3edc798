#include "platform/CupsPrintService.h"

#include <cups/cups.h>

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/CupsLibrary.h"

namespace zentrova::platform {
namespace {

using Cups = CupsLibrary::Functions;

const QString kNothingPrinted = QStringLiteral("Nothing was printed.");

struct HttpCloser {
    const Cups* cups;
    void operator()(http_t* http) const { cups->httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

struct DestinationFreer {
    const Cups* cups;
    void operator()(cups_dest_t* dest) const { cups->cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationFreer>;

struct DestinationInfoFreer {
    const Cups* cups;
    void operator()(cups_dinfo_t* info) const { cups->cupsFreeDestInfo(info); }
};
using DestinationInfo = std::unique_ptr<cups_dinfo_t, DestinationInfoFreer>;

QString LastCupsError(const Cups& cups) {
    return QString::fromUtf8(cups.cupsLastErrorString()).trimmed();
}

// A sentence, so that the texts around it read on.
QString AsSentence(QString text) {
    if (!text.isEmpty() && !text.endsWith('.')) {
        text += '.';
    }
    return text;
}

Connection OpenConnection(const Cups& cups) {
    return Connection(cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                        cups.cupsEncryption(), 1, 30000, nullptr),
                      HttpCloser{&cups});
}

// libcups reports a server it cannot reach as a missing destination or a missing file, so
// reachability is checked first, on the connection that is then used for the job.
Connection ConnectToServer(const Cups& cups) {
    Connection http = OpenConnection(cups);
    if (!http) {
        throw PrintFailure(QStringLiteral("The print service cannot be reached (CUPS at %1), so "
                                          "nothing was printed. Check that the printing system "
                                          "of this computer is running, then press Print again.")
                               .arg(QString::fromUtf8(cups.cupsServer())));
    }
    return http;
}

Destination DefaultDestination(const Cups& cups, http_t* http) {
    Destination dest(cups.cupsGetNamedDest(http, nullptr, nullptr), DestinationFreer{&cups});
    if (dest) {
        return dest;
    }
    // libcups's text says whether no default is set or which setting names a missing one.
    const QString said = AsSentence(LastCupsError(cups));
    if (cups.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        throw PrintFailure(QStringLiteral("The default printer cannot be found: %1 %2 Choose a "
                                          "default printer in the printer settings of this "
                                          "computer, then press Print again.")
                               .arg(said, kNothingPrinted));
    }
    throw PrintFailure(QStringLiteral("The print service could not name the default printer: "
                                      "%1 %2 Press Print again.")
                           .arg(said, kNothingPrinted));
}

// The reason a queue gives for its state (the text of cupsreject -r, for one), or empty.
QString PrinterStateMessage(const Cups& cups, http_t* http, const cups_dest_t& dest) {
    char uri[HTTP_MAX_URI];
    if (const char* supported =
            cups.cupsGetOption("printer-uri-supported", dest.num_options, dest.options)) {
        snprintf(uri, sizeof uri, "%s", supported);
    } else {
        cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                              "/printers/%s", dest.name);
    }
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                      "printer-state-message");
    ipp_t* response = cups.cupsDoRequest(http, request, "/");
    QString message;
    if (ipp_attribute_t* attr =
            cups.ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
        message = QString::fromUtf8(cups.ippGetString(attr, 0, nullptr)).trimmed();
    }
    cups.ippDelete(response);
    return message;
}

QString RefusedDescription(const Cups& cups, http_t* http, const cups_dest_t& dest,
                           ipp_status_t status) {
    const QString name = QString::fromUtf8(dest.name);
    const QString said = AsSentence(LastCupsError(cups));
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
        QString description = said;
        const QString reason = PrinterStateMessage(cups, http, dest);
        if (!reason.isEmpty()) {
            description += QStringLiteral(" Reason given: %1").arg(AsSentence(reason));
        }
        return description + QStringLiteral(
                                 " %1 Let the printer \"%2\" accept jobs again, or "
                                 "choose another default printer, then press Print "
                                 "again.")
                                 .arg(kNothingPrinted, name);
    }
    return QStringLiteral("The printer \"%1\" refused the order form: %2 %3 Press Print again.")
        .arg(name, said, kNothingPrinted);
}

// Whether the server answered the document with success. cupsFinishDestDocument reports the
// last error libcups recorded, which a connection that broke off before the answer leaves at
// the success of the request before, so the answer itself is looked at.
bool DocumentAccepted(const Cups& cups, http_t* http, const cups_dest_t& dest, QString& reason) {
    char resource[HTTP_MAX_URI];
    snprintf(resource, sizeof resource, "/printers/%s", dest.name);
    ipp_t* response = cups.cupsGetResponse(http, resource);
    const bool accepted = response && cups.ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    if (!accepted) {
        const bool errorRecorded = cups.cupsLastError() > IPP_STATUS_OK_CONFLICTING;
        reason = response || errorRecorded
                     ? AsSentence(LastCupsError(cups))
                     : QStringLiteral(
                           "The connection to the print service broke off before it "
                           "confirmed the job.");
    }
    cups.ippDelete(response);
    return accepted;
}

// A job that was created but not completely sent is cancelled, so that no half document
// prints later. A fresh connection is used: the one that failed may be unusable. False when the
// server could not be asked (it has stopped, say).
bool CancelJob(const Cups& cups, const cups_dest_t& dest, int jobId) {
    Connection http = OpenConnection(cups);
    return http && cups.cupsCancelJob2(http.get(), dest.name, jobId, 0) == IPP_STATUS_OK;
}

}  // namespace

CupsPrintService::CupsPrintService() : CupsPrintService(CupsLibrary::kFileName) {}

CupsPrintService::CupsPrintService(std::string cupsFileName)
    : cups_(std::make_unique<CupsLibrary>(std::move(cupsFileName))) {}

CupsPrintService::~CupsPrintService() = default;

void CupsPrintService::PrintText(const std::string& text) {
    Append(text);
}

void CupsPrintService::EndLine() {
    Append("\n");
}

void CupsPrintService::Append(const std::string& text) {
    try {
        document_ += text;
    } catch (...) {
        document_.clear();
        throw;
    }
}

void CupsPrintService::EndDocument() {
    const std::string document = std::exchange(document_, std::string());
    const Cups& cups = cups_->Load();
    Connection http = ConnectToServer(cups);
    Destination dest = DefaultDestination(cups, http.get());

    // The destination API also sets up a printer the system has only discovered so far.
    const DestinationInfo info(cups.cupsCopyDestInfo(http.get(), dest.get()),
                               DestinationInfoFreer{&cups});
    if (!info) {
        throw PrintFailure(RefusedDescription(cups, http.get(), *dest, cups.cupsLastError()));
    }
    int jobId = 0;
    const ipp_status_t created =
        cups.cupsCreateDestJob(http.get(), dest.get(), info.get(), &jobId, kJobTitle, 0, nullptr);
    if (created > IPP_STATUS_OK_CONFLICTING || jobId == 0) {
        throw PrintFailure(RefusedDescription(cups, http.get(), *dest, created));
    }

    QString reason;
    bool sent =
        cups.cupsStartDestDocument(http.get(), dest.get(), info.get(), jobId, kJobTitle,
                                   CUPS_FORMAT_TEXT, 0, nullptr, 1) == HTTP_STATUS_CONTINUE &&
        cups.cupsWriteRequestData(http.get(), document.data(), document.size()) ==
            HTTP_STATUS_CONTINUE;
    if (!sent) {
        reason = AsSentence(LastCupsError(cups));
    } else {
        sent = DocumentAccepted(cups, http.get(), *dest, reason);
    }
    if (!sent) {
        // Only a job the server confirmed as cancelled is said to be; one it never fully
        // received does not print either way.
        const QString outcome = CancelJob(cups, *dest, jobId)
                                    ? QStringLiteral(
                                          "The print job was cancelled, so nothing "
                                          "was printed.")
                                    : QStringLiteral(
                                          "The print job never arrived whole, so "
                                          "nothing was printed.");
        throw PrintFailure(
            QStringLiteral("Sending the order form to the printer \"%1\" failed: %2 %3 Press "
                           "Print again.")
                .arg(QString::fromUtf8(dest->name), reason, outcome));
    }
    lastJobId_ = jobId;
}

}  // namespace zentrova::platform
