#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/WipedBuffer.h"
#include "print/cups/StaleJob.h"
#include "print/service/PrintService.h"

namespace zentrova::print {

// Kept out of this header, so that libcups's declarations stay inside platform/.
class CupsLibrary;
class CupsTalk;

// The print service over libcups. The document is held in memory only (the form carries the
// card number), zeroed once it has gone out, and goes to the default destination, as libcups
// finds it (LPDEST, PRINTER, lpoptions, then the server's default), as one text/plain job in
// UTF-8 with a line feed after each line. A failure drops the document held so far, so that
// nothing of it prints, now or with a later document; the next text starts a new document.
// libcups is loaded by the first end of document, so that the program starts without it.
//
// The end of document talks with the server on a thread of its own while the windows keep
// painting and user input waits (WorkBesideTheWindows), every step within its deadline
// (PrintDeadlines.h).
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
    std::vector<StaleJob> CollectStaleJobs();

    std::unique_ptr<CupsLibrary> cups_;
    platform::WipedBuffer document_;
    int lastJobId_ = 0;
    std::vector<StaleJob> staleJobs_;
    // Talks that were given up on while they still ran; their stale jobs are collected later.
    std::vector<std::shared_ptr<CupsTalk>> talksGoingOn_;
};

}  // namespace zentrova::print
