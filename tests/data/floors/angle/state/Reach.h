// A state header that reaches up into the shell through the include path.
#include <shell/MDImain.h>
