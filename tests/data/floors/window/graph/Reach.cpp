// A graph file that opens the data view itself.
#include "import/frmImportShow.h"
