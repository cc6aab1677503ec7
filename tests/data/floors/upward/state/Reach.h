// A state header that reaches up into the shell.
#include "shell/MDImain.h"
