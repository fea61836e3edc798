#include "print/cups/CupsLibrary.h"

#include <dlfcn.h>

#include <type_traits>
#include <utility>

#include "print/cups/CupsFailureClassification.h"
#include "print/service/PrintFailure.h"

namespace zentrova::print {
namespace {

// Looks one function up; false when the library lacks it.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    static_assert(std::is_pointer_v<Function> &&
                  std::is_function_v<std::remove_pointer_t<Function>>);
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

CupsLibrary::CupsLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

const CupsLibrary::Functions& CupsLibrary::Load() {
    if (functions_) {
        return *functions_;
    }
    // Local, so that none of its libraries' symbols can stand in for Qt's or ours.
    void* library = dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        throw PrintFailure(PrintFailureFacts(PrintFailureReason::PrintingSystemMissing, {}, {},
                                             AsSentence(QString::fromUtf8(dlerror()))));
    }

    Functions functions;
    bool complete = true;
    QString missing;
    // The name given once, as the member and as the symbol looked up.
#define ZENTROVA_RESOLVE(name)                                                           \
    if (!Resolve(library, #name, functions.name)) {                                      \
        if (complete)                                                                    \
            missing = QStringLiteral("%1 lacks %2.")                                     \
                          .arg(QString::fromStdString(fileName_), QLatin1String(#name)); \
        complete = false;                                                                \
    }
    ZENTROVA_RESOLVE(cupsCancelJob2);
    ZENTROVA_RESOLVE(cupsCopyDestInfo);
    ZENTROVA_RESOLVE(cupsCreateDestJob);
    ZENTROVA_RESOLVE(cupsDoRequest);
    ZENTROVA_RESOLVE(cupsEncryption);
    ZENTROVA_RESOLVE(cupsFreeDestInfo);
    ZENTROVA_RESOLVE(cupsFreeDests);
    ZENTROVA_RESOLVE(cupsGetDefault2);
    ZENTROVA_RESOLVE(cupsGetNamedDest);
    ZENTROVA_RESOLVE(cupsGetOption);
    ZENTROVA_RESOLVE(cupsGetResponse);
    ZENTROVA_RESOLVE(cupsLastError);
    ZENTROVA_RESOLVE(cupsLastErrorString);
    ZENTROVA_RESOLVE(cupsServer);
    ZENTROVA_RESOLVE(cupsStartDestDocument);
    ZENTROVA_RESOLVE(cupsWriteRequestData);
    ZENTROVA_RESOLVE(httpAssembleURIf);
    ZENTROVA_RESOLVE(httpClose);
    ZENTROVA_RESOLVE(httpConnect2);
    ZENTROVA_RESOLVE(httpGetFd);
    ZENTROVA_RESOLVE(ippAddString);
    ZENTROVA_RESOLVE(ippAddStrings);
    ZENTROVA_RESOLVE(ippDelete);
    ZENTROVA_RESOLVE(ippFindAttribute);
    ZENTROVA_RESOLVE(ippGetInteger);
    ZENTROVA_RESOLVE(ippGetStatusCode);
    ZENTROVA_RESOLVE(ippGetString);
    ZENTROVA_RESOLVE(ippNewRequest);
    ZENTROVA_RESOLVE(ippPort);
#undef ZENTROVA_RESOLVE
    if (!complete) {
        // Nothing of it has run yet, so it can go again.
        dlclose(library);
        throw PrintFailure(
            PrintFailureFacts(PrintFailureReason::PrintingSystemIncomplete, {}, {}, missing));
    }
    // The library stays loaded for the rest of the run: libcups keeps per-thread state whose
    // clean-up runs from its own code when a thread ends.
    functions_ = functions;
    return *functions_;
}

}  // namespace zentrova::print
