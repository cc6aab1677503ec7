#pragma once
#include "support/ProgramSandbox.h"

// The program started on the test services' X server as a user starts it
// (no project on its command line): the start screen up, active, shown by
// the window system.
class StartedOnDesktop : public testing_support::ProgramSandbox {
protected:
    void SetUp() override;
};
