#pragma once

#include <string>

#include "print/service/PrintFailure.h"

namespace zentrova::print {

// Lines of text for the default printer, in the printer's default font. The first output
// starts a document; the end of document sends everything since then as one job. Any
// operation may throw PrintFailure, and a failure drops the document held so far: none of it
// prints, then or with a later document, and the next output starts a new one.
class PrintService {
  public:
    virtual ~PrintService() = default;
    // Appends UTF-8 text to the current line; texts printed one after another join.
    virtual void PrintText(const std::string& text) = 0;
    // The next text starts on a new line; ending an empty line gives an empty line.
    virtual void EndLine() = 0;
    virtual void EndDocument() = 0;
};

}  // namespace zentrova::print
