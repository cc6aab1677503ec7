#pragma once
#include "platform/dialogs/PrinterService.h"

#include <vector>

namespace platform {

// A printer for tests: it takes or refuses a job as a real printer with
// every paper size would, and keeps each printed page as a picture of the
// whole paper (white where nothing was drawn).
class ScriptedPrinterService : public PrinterService {
public:
    // The resolution the pages are kept at.
    double dotsPerInch = 96;
    // Set: no printer is there, every job fails.
    bool noPrinter = false;

    struct Document {
        PrintJob job;
        QSizeF paperInches;  // as it lies, after the orientation
        std::vector<QImage> pages;
    };
    // The documents the printer took, in order (a job of no page gives a
    // document of no page).
    std::vector<Document> documents;
    // The reasons of the jobs it refused.
    std::vector<QString> refusals;

    bool Print(const PrintJob& job, QString* failure = nullptr) override;
};

}  // namespace platform
