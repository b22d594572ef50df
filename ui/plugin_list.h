#pragma once

// The plug-in libraries that a folder offers.

#include <string>
#include <vector>

namespace colonyx {

inline constexpr const char* PluginSuffix = ".so";

// Names (no folder) of the files in `folder` whose names end in ".so", hidden
// files (leading '.') left out, sorted alphabetically ignoring case. The names
// are the bytes of the file system; an unreadable folder gives no names.
std::vector<std::string> ListPluginFiles(const std::string& folder);

}  // namespace colonyx
