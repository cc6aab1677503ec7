// A canvas file that uses a graph header its library does not link.
#include "graph/Box.h"
