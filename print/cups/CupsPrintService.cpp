#include "print/cups/CupsPrintService.h"

#include <atomic>
#include <optional>
#include <utility>

#include "platform/WorkBesideTheWindows.h"
#include "print/cups/CupsLibrary.h"
#include "print/cups/CupsTalk.h"
#include "print/cups/PrintDeadlines.h"

namespace zentrova::print {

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
        document_.Append(text);
    } catch (...) {
        document_.Clear();
        throw;
    }
}

std::vector<StaleJob> CupsPrintService::CollectStaleJobs() {
    std::vector<StaleJob> stale = std::exchange(staleJobs_, {});
    std::vector<std::shared_ptr<CupsTalk>> stillGoing;
    for (std::shared_ptr<CupsTalk>& talk : talksGoingOn_) {
        // Whether it has ended is asked before its jobs are taken: a talk that records a job
        // after the taking is still going then, and is asked again by the next print.
        const bool ended = talk->Ended();
        for (StaleJob& job : talk->TakeStaleJobs()) {
            stale.push_back(std::move(job));
        }
        if (!ended) {
            stillGoing.push_back(std::move(talk));
        }
    }
    talksGoingOn_ = std::move(stillGoing);
    return stale;
}

void CupsPrintService::EndDocument() {
    platform::WipedBuffer document = std::exchange(document_, platform::WipedBuffer());
    const CupsLibrary::Functions& cups = cups_->Load();
    // The server is named here, as the buyer's settings give it (CUPS_SERVER, client.conf).
    auto talk = std::make_shared<CupsTalk>(cups, cups.cupsServer(), cups.ippPort(), kJobTitle,
                                           std::move(document), CollectStaleJobs());
    // A program that ends meanwhile cancels the job made at once, within a short bound.
    auto programEnding = std::make_shared<std::atomic<bool>>(false);
    const bool ended =
        platform::WorkBesideTheWindows([talk] { talk->Run(); }, print_deadlines::kWholePrint,
                                       {[talk, programEnding] {
                                            *programEnding = true;
                                            talk->AbandonNow();
                                        },
                                        print_deadlines::kCancelWhenEnding});
    if (*programEnding) {
        if (ended && !talk->Failure()) {
            lastJobId_ = talk->JobId();
            return;  // it had gone out whole
        }
        if (!ended) {
            talksGoingOn_.push_back(talk);
        }
        throw PrintCutShort();
    }
    if (!ended) {
        // Stuck where no step's deadline reaches (looking up the server's name, say): it
        // stops at its next wait and cancels any job it made.
        talk->Abandon();
        talksGoingOn_.push_back(talk);
        PrintFailureFacts facts(PrintFailureReason::NotAnswering, talk->ServerName());
        if (const int jobId = talk->JobId()) {
            facts.job = UnfinishedJob::MayPrint;
            facts.jobId = jobId;
        }
        throw PrintFailure(facts);
    }
    staleJobs_ = talk->TakeStaleJobs();
    if (const std::optional<PrintFailureFacts>& failure = talk->Failure()) {
        throw PrintFailure(*failure);
    }
    lastJobId_ = talk->JobId();
}

}  // namespace zentrova::print
