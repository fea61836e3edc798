#pragma once

#include <memory>
#include <string>

#include "platform/PrintService.h"

namespace zentrova::platform {

class CupsLibrary;  // kept out of this header, so that libcups's declarations stay in platform

// The print service over libcups. The document is held in memory only (the form carries the
// card number) and goes to the default destination, as libcups finds it (LPDEST, PRINTER,
// lpoptions, then the server's default), as one text/plain job in UTF-8 with a line feed after
// each line. A failure drops the document held so far, so that nothing of it prints, now or
// with a later document; the next text starts a new document. libcups is loaded by the first
// end of document, so that the program starts without it.
class CupsPrintService final : public PrintService {
  public:
    static constexpr const char* kJobTitle = "Zentrova! Order Form";

    CupsPrintService();
    // Another file name of libcups serves tests of a missing printing system.
    explicit CupsPrintService(std::string cupsFileName);
    ~CupsPrintService() override;
    CupsPrintService(const CupsPrintService&) = delete;
    CupsPrintService& operator=(const CupsPrintService&) = delete;

    void PrintText(const std::string& text) override;
    void EndLine() override;
    void EndDocument() override;

    // The id of the job sent by the last successful end of document, 0 before the first.
    int LastJobId() const { return lastJobId_; }

  private:
    void Append(const std::string& text);

    std::unique_ptr<CupsLibrary> cups_;
    std::string document_;
    int lastJobId_ = 0;
};

}  // namespace zentrova::platform
