#pragma once

#include <string>

namespace colonyx {

// Says in plain words why a file is not a shared library for this machine
// (missing, empty, not ELF, too short, 32-bit, another processor, an object
// file or a program); empty when the file looks like one.
std::string ExplainNotALibrary(const std::string& path);

// The text that follows "an error occured while loading <file>" when the
// system loader refused `path`: the plain words above instead of the loader's
// own (often misleading) message when the file is no library for this
// machine; otherwise the loader's message, with a hint for a missing
// dependency or an unresolved name.
std::string DescribeLoadFailure(const std::string& path, const std::string& loaderError);

}  // namespace colonyx
