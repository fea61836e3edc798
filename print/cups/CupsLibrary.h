#pragma once

#include <cups/cups.h>

#include <optional>
#include <string>

namespace zentrova::print {

// libcups, loaded when the first document is printed instead of at start-up: it brings about
// twenty libraries of its own (TLS, Kerberos, Avahi) that the order window never needs. A
// missing library or function is a PrintFailure, so a computer without the printing system
// still runs the program and the next Print tries again.
class CupsLibrary {
  public:
    static constexpr const char* kFileName = "libcups.so.2";

    // The functions of libcups that the print service calls, with libcups's own types.
    struct Functions {
        decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
        decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
        decltype(&::cupsCreateDestJob) cupsCreateDestJob = nullptr;
        decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
        decltype(&::cupsEncryption) cupsEncryption = nullptr;
        decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
        decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
        decltype(&::cupsGetDefault2) cupsGetDefault2 = nullptr;
        decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
        decltype(&::cupsGetOption) cupsGetOption = nullptr;
        decltype(&::cupsGetResponse) cupsGetResponse = nullptr;
        decltype(&::cupsLastError) cupsLastError = nullptr;
        decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
        decltype(&::cupsServer) cupsServer = nullptr;
        decltype(&::cupsStartDestDocument) cupsStartDestDocument = nullptr;
        decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
        decltype(&::httpAssembleURIf) httpAssembleURIf = nullptr;
        decltype(&::httpClose) httpClose = nullptr;
        decltype(&::httpConnect2) httpConnect2 = nullptr;
        decltype(&::httpGetFd) httpGetFd = nullptr;
        decltype(&::ippAddString) ippAddString = nullptr;
        decltype(&::ippAddStrings) ippAddStrings = nullptr;
        decltype(&::ippDelete) ippDelete = nullptr;
        decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
        decltype(&::ippGetInteger) ippGetInteger = nullptr;
        decltype(&::ippGetStatusCode) ippGetStatusCode = nullptr;
        decltype(&::ippGetString) ippGetString = nullptr;
        decltype(&::ippNewRequest) ippNewRequest = nullptr;
        decltype(&::ippPort) ippPort = nullptr;
    };

    // Another file name serves tests of a missing library.
    explicit CupsLibrary(std::string fileName = kFileName);

    // Loads the library on the first call and returns its functions. Throws PrintFailure while
    // the library or one of the functions is missing.
    const Functions& Load();

  private:
    std::string fileName_;
    std::optional<Functions> functions_;
};

}  // namespace zentrova::print
