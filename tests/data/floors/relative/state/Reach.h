// A state header that reaches up into the shell by a relative path.
#include "../shell/MDImain.h"
