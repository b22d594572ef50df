/*
 * Explains in plain words why a file cannot be loaded as a Linux x86-64 shared library, and merges
 * that with the system loader's message. ExplainNotALibrary reads the first 20 header bytes and
 * checks, in order, readability, emptiness, the ELF magic, length, class and byte order, processor
 * and file type, stopping at the first failure. DescribeLoadFailure prefers that answer. Otherwise
 * it keeps the loader's text and adds a hint for a missing dependency or an undefined symbol.
 */
#include "library_check.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace colonyx {

namespace {

// Names some other processors for the message; any other value gives null, and the message then
// names none.
const char* machineName(uint16_t machine) {
    switch (machine) {
        case EM_386: return "32-bit x86";
        case EM_ARM: return "32-bit ARM";
        case EM_AARCH64: return "64-bit ARM";
        case EM_RISCV: return "RISC-V";
        case EM_PPC64: return "64-bit PowerPC";
        case EM_S390: return "IBM Z";
        case EM_MIPS: return "MIPS";
        default: return nullptr;
    }
}

// Text after the first occurrence of marker, or empty when marker is absent.
std::string afterPrefix(const std::string& text, const std::string& marker) {
    const size_t at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

}  // namespace

std::string ExplainNotALibrary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "The file does not exist or cannot be read.";
    // The identification bytes plus e_type and e_machine, two bytes each, which follow them in
    // both 32- and 64-bit ELF headers.
    unsigned char header[EI_NIDENT + 4] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0) return "The file is empty, not a plug-in library.";
    // A file shorter than the magic, or with another magic, counts as not ELF; this is tested
    // before the length, so a short non-ELF file gets this message.
    if (got < SELFMAG || std::memcmp(header, ELFMAG, SELFMAG) != 0)
        return "The file is not a shared library (no ELF header); build the plug-in as a Linux x86-64 .so.";
    if (got < static_cast<std::streamsize>(sizeof header))
        return "The file is too short to be a shared library; it may have been cut off while copying.";
    if (header[EI_CLASS] == ELFCLASS32)
        return "The file is a 32-bit library; this program needs a 64-bit (x86-64) plug-in: build it without -m32.";
    if (header[EI_CLASS] != ELFCLASS64 || header[EI_DATA] != ELFDATA2LSB)
        return "The file is not a library for this machine; this program needs a Linux x86-64 plug-in.";
    uint16_t type = 0;
    uint16_t machine = 0;
    // Copied with memcpy because header bytes need not be aligned for uint16_t.
    std::memcpy(&type, header + EI_NIDENT, sizeof type);
    std::memcpy(&machine, header + EI_NIDENT + 2, sizeof machine);  // e_machine follows e_type
    if (machine != EM_X86_64) {
        const char* name = machineName(machine);
        return std::string("The file is a library for another kind of processor") +
               (name != nullptr ? std::string(" (") + name + ")" : std::string()) +
               "; this program needs an x86-64 plug-in.";
    }
    if (type == ET_REL)
        return "The file is an object file, not a shared library; link the plug-in with -shared.";
    if (type == ET_EXEC) return "The file is a program, not a shared library; build the plug-in with -shared.";
    // ET_DYN and any other type pass; an empty result means no plain-words reason was found.
    return {};
}

std::string DescribeLoadFailure(const std::string& path, const std::string& loaderError) {
    const std::string plain = ExplainNotALibrary(path);
    // A plain-words reason replaces the loader's message entirely.
    if (!plain.empty()) return plain;
    std::string text = loaderError;
    // "libfoo.so: cannot open shared object file: ..." names a library the plug-in needs.
    const std::string marker = ": cannot open shared object file";
    const size_t at = loaderError.find(marker);
    if (at != std::string::npos) {
        const std::string needed = loaderError.substr(0, at);
        // When the file that could not be opened is the plug-in itself, no dependency hint is
        // added.
        if (needed != path) {
            text += "\n\nThe plug-in needs the library " + needed +
                    ", which was not found. Install it, or put it beside the plug-in and link the plug-in with "
                    "-Wl,-rpath,'$ORIGIN'.";
        }
        // Returns here whether or not a hint was added, so the symbol check is skipped.
        return text;
    }
    // An empty result means the message names no undefined symbol either, and the loader's text is
    // returned unchanged.
    const std::string symbol = afterPrefix(loaderError, "undefined symbol: ");
    if (!symbol.empty()) {
        text += "\n\nThe plug-in uses " + symbol +
                ", which neither it nor its libraries define; the program lends no names of its own to plug-ins. "
                "Link the plug-in with -Wl,-z,defs to find such names when it is built.";
    }
    return text;
}

}  // namespace colonyx
