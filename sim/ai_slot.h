#pragma once

// One plug-in slot per team.

#include <string>

#include "colonyx_plugin.h"

namespace colonyx {

struct TAISlot {
    void* Handle = nullptr;      // the loaded library, or null
    TExecAI ExecAI = nullptr;    // its turn function, or null
    TAIInfo Info{};              // info of the plug-in last loaded here; never cleared
    // Set when the plug-in crashed or overran its time: its ants are no longer
    // handed to it until the next load. The library stays loaded.
    bool OutOfMatch = false;
    std::string Path;            // file the library was opened from, for reports
};

// The Name of an info record as text (0..255 bytes).
inline std::string InfoName(const TAIInfo& info) { return std::string(info.Name.chars, info.Name.length); }

}  // namespace colonyx
