// Compiles the plug-in header as C++20 with all warnings.
#include "colonyx_plugin.h"
