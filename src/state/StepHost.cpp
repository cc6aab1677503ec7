/*
 * Holds the installed host as a plain pointer, so the host must outlive its use through Host().
 */
#include "state/StepHost.h"

#include <QtGlobal>

namespace state {

namespace {
StepHost* gHost = nullptr;
}  // namespace

StepHost& Host() {
    if (!gHost) qFatal("No step host is installed: the shell installs one when the program starts");
    return *gHost;
}

void SetStepHost(StepHost* host) { gHost = host; }

}  // namespace state
