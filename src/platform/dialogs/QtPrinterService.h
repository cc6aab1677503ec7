#pragma once
#include "platform/dialogs/PrinterService.h"

namespace platform {

// The system's default printer.
class QtPrinterService : public PrinterService {
public:
    bool Print(const PrintJob& job, QString* failure = nullptr) override;
};

}  // namespace platform
