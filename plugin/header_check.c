/* Compiles the plug-in header as C99 with all warnings. */
#include "colonyx_plugin.h"
