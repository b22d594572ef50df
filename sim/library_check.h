#pragma once

#include <string>

namespace colonyx {

// Says in plain words why a file is not a shared library for this machine
// (missing, empty, not ELF, 32-bit, another architecture); empty when the
// file looks like one, so that the loader's own message stands alone.
std::string ExplainNotALibrary(const std::string& path);

}  // namespace colonyx
