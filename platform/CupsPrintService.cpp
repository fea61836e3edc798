#include "platform/CupsPrintService.h"

#include <cups/cups.h>

#include <cstdio>
#include <memory>
#include <utility>

namespace zentrova::platform {
namespace {

const QString kNothingPrinted = QStringLiteral("Nothing was printed.");

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

struct DestinationFreer {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationFreer>;

struct DestinationInfoFreer {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestinationInfo = std::unique_ptr<cups_dinfo_t, DestinationInfoFreer>;

QString LastCupsError() {
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

// A sentence, so that the texts around it read on.
QString AsSentence(QString text) {
    if (!text.isEmpty() && !text.endsWith('.')) text += '.';
    return text;
}

Connection OpenConnection() {
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                   30000, nullptr));
}

// libcups reports a server it cannot reach as a missing destination or a missing file, so
// reachability is checked first, on the connection that is then used for the job.
Connection ConnectToServer() {
    Connection http = OpenConnection();
    if (!http) {
        throw PrintFailure(QStringLiteral("The print service cannot be reached (CUPS at %1), so "
                                          "nothing was printed. Check that the printing system "
                                          "of this computer is running, then press Print again.")
                               .arg(QString::fromUtf8(cupsServer())));
    }
    return http;
}

Destination DefaultDestination(http_t* http) {
    Destination dest(cupsGetNamedDest(http, nullptr, nullptr));
    if (dest) return dest;
    // libcups's text says whether no default is set or which setting names a missing one.
    const QString said = AsSentence(LastCupsError());
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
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
QString PrinterStateMessage(http_t* http, const cups_dest_t& dest) {
    char uri[HTTP_MAX_URI];
    if (const char* supported =
            cupsGetOption("printer-uri-supported", dest.num_options, dest.options)) {
        snprintf(uri, sizeof uri, "%s", supported);
    } else {
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                         "/printers/%s", dest.name);
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    ipp_t* response = cupsDoRequest(http, request, "/");
    QString message;
    if (ipp_attribute_t* attr = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
        message = QString::fromUtf8(ippGetString(attr, 0, nullptr)).trimmed();
    }
    ippDelete(response);
    return message;
}

QString RefusedDescription(http_t* http, const cups_dest_t& dest, ipp_status_t status) {
    const QString name = QString::fromUtf8(dest.name);
    const QString said = AsSentence(LastCupsError());
    if (status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
        QString description = said;
        const QString reason = PrinterStateMessage(http, dest);
        if (!reason.isEmpty())
            description += QStringLiteral(" Reason given: %1").arg(AsSentence(reason));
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
bool DocumentAccepted(http_t* http, const cups_dest_t& dest, QString& reason) {
    char resource[HTTP_MAX_URI];
    snprintf(resource, sizeof resource, "/printers/%s", dest.name);
    ipp_t* response = cupsGetResponse(http, resource);
    const bool accepted = response && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
    if (!accepted) {
        const bool errorRecorded = cupsLastError() > IPP_STATUS_OK_CONFLICTING;
        reason = response || errorRecorded
                     ? AsSentence(LastCupsError())
                     : QStringLiteral(
                           "The connection to the print service broke off before it "
                           "confirmed the job.");
    }
    ippDelete(response);
    return accepted;
}

// A job that was created but not completely sent is cancelled, so that no half document
// prints later. A fresh connection is used: the one that failed may be unusable.
void CancelJob(const cups_dest_t& dest, int jobId) {
    Connection http = OpenConnection();
    if (http) cupsCancelJob2(http.get(), dest.name, jobId, 0);
}

}  // namespace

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
    Connection http = ConnectToServer();
    Destination dest = DefaultDestination(http.get());

    // The destination API also sets up a printer the system has only discovered so far.
    const DestinationInfo info(cupsCopyDestInfo(http.get(), dest.get()));
    if (!info) throw PrintFailure(RefusedDescription(http.get(), *dest, cupsLastError()));
    int jobId = 0;
    const ipp_status_t created =
        cupsCreateDestJob(http.get(), dest.get(), info.get(), &jobId, kJobTitle, 0, nullptr);
    if (created > IPP_STATUS_OK_CONFLICTING || jobId == 0) {
        throw PrintFailure(RefusedDescription(http.get(), *dest, created));
    }

    QString reason;
    bool sent =
        cupsStartDestDocument(http.get(), dest.get(), info.get(), jobId, kJobTitle,
                              CUPS_FORMAT_TEXT, 0, nullptr, 1) == HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http.get(), document.data(), document.size()) == HTTP_STATUS_CONTINUE;
    if (!sent) {
        reason = AsSentence(LastCupsError());
    } else {
        sent = DocumentAccepted(http.get(), *dest, reason);
    }
    if (!sent) {
        CancelJob(*dest, jobId);
        throw PrintFailure(QStringLiteral("Sending the order form to the printer \"%1\" failed: "
                                          "%2 The print job was cancelled, so nothing was "
                                          "printed. Press Print again.")
                               .arg(QString::fromUtf8(dest->name), reason));
    }
    lastJobId_ = jobId;
}

}  // namespace zentrova::platform
