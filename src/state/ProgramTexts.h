#pragma once
#include <QString>

// The program's fixed texts that windows of several subsystems show.
namespace state {

// The hint texts "01" to "15"; any other code gives empty text.
QString GetTipText(const QString& code);

// The product's web page.
inline constexpr char kProductPageAddress[] = "https://www.zentrova.com/";

}  // namespace state
