#include "library_check.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace colonyx {

std::string ExplainNotALibrary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "The file does not exist or cannot be read.";
    unsigned char header[EI_NIDENT + 4] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0) return "The file is empty, not a plug-in library.";
    if (got < EI_NIDENT || std::memcmp(header, ELFMAG, SELFMAG) != 0)
        return "The file is not a shared library (no ELF header); build the plug-in as a Linux x86-64 .so.";
    if (got < static_cast<std::streamsize>(sizeof header))
        return "The file is too short to be a shared library.";
    if (header[EI_CLASS] != ELFCLASS64)
        return "The file is a 32-bit library; this program needs a 64-bit (x86-64) plug-in.";
    uint16_t machine = 0;
    std::memcpy(&machine, header + EI_NIDENT + 2, sizeof machine);  // e_machine follows e_type
    if (header[EI_DATA] != ELFDATA2LSB || machine != EM_X86_64)
        return "The file is a library for another kind of processor; this program needs an x86-64 plug-in.";
    return {};
}

}  // namespace colonyx
