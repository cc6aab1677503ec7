#pragma once
#include <QString>
#include <cstdint>
#include <memory>

namespace imaging {

class cDIBDither;
class cDIBFilter;
class cDIBPal;
class cDIBSave;

// The imaging module's own codec token and shared image objects. Nothing
// in the program sets them; ShutdownImaging releases them at exit.
extern uintptr_t gImagingToken;
extern std::shared_ptr<cDIBFilter> gImagingFilter;
extern std::shared_ptr<cDIBDither> gImagingDither;
extern std::shared_ptr<cDIBPal> gImagingPal;
extern std::shared_ptr<cDIBSave> gImagingSave;

// What the extended file dialog last saw selected (a path, or the item
// text it put in the name box); kept from one dialog to the next.
extern QString gLastSelection;

}  // namespace imaging
