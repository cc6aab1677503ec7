/*
 * Looks up a hint text by its two-digit code.
 */
#include "state/ProgramTexts.h"

namespace state {

QString GetTipText(const QString& code) {
    static const char* const tips[] = {
        "Move and Press Done to Paste anywhere",
        "Click to Create New Graph",
        "Click to Open An Existing Project",
        "Click to See the Print Preview",
        "Click to Save Settings of the Project",
        "Click to Close and return to Options",
        "Click to Clear your work on the canvas",
        "Choose Color or Thickness for Drawing",
        "Click on the Color Pan to Choose Color",
        "Click and Select Eraser type to erase",
        "Type your text, choose style and press OK to insert text",
        "Set the Size of your Canvas",
        "Set Custom Size for your Canvas",
        "Drag Mouse to Select an area",
        "Click to Generate HTML Report of your Data",
    };
    // The code is compared with i + 1 padded to two digits: "09" finds the ninth text at i = 8,
    // while "9" finds none. The bound is the length of tips, so a text added there needs it raised
    // too.
    for (int i = 0; i < 15; ++i)
        if (code == QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))) return QString::fromLatin1(tips[i]);
    return QString();
}

}  // namespace state
