/*
 * Defines the imaging module's shared state, which starts out empty: a zero token, null object
 * pointers and an empty selection.
 */
#include "imaging/Globals.h"

#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/cDIBSave.h"
#include "imaging/filters/cDIBFilter.h"

namespace imaging {

uintptr_t gImagingToken = 0;
std::shared_ptr<cDIBFilter> gImagingFilter;
std::shared_ptr<cDIBDither> gImagingDither;
std::shared_ptr<cDIBPal> gImagingPal;
std::shared_ptr<cDIBSave> gImagingSave;

QString gLastSelection;

}  // namespace imaging
