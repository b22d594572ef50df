// Plug-ins are opened RTLD_NOW | RTLD_LOCAL and the programs export nothing:
// two plug-ins with the same exported helper each call their own, and a
// plug-in's main is not captured by the program's.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "fault_fixture.h"

namespace colonyx::faults {
namespace {

namespace fs = std::filesystem;

TEST(SymbolIsolation, EachPluginCallsItsOwnHelper) {
    World w(2);
    RunLoadFlow(w, {FaultPlugin("helper_a.so"), FaultPlugin("helper_b.so")}, nullptr);
    EXPECT_EQ(CountLines(w, "DLL: helper of A"), 1u);
    EXPECT_EQ(CountLines(w, "DLL: helper of B"), 1u);
    EXPECT_EQ(CountLines(w, "DLL: own main"), 2u) << "the program's main must not capture a plug-in's";
}

// True for names that belong to a shared library the program uses rather
// than to the program: names with a library's version (copies of its data,
// such as stderr) and the C++ standard library's and Qt's classes, which the
// linker exports when a shared library refers to the program's copy. A
// plug-in binding to those binds to the very thing it would reach anyway.
bool BelongsToALibrary(const std::string& name, uint16_t version) {
    static const std::regex library("^_Z(T[VTIS])?N?K?(St|[0-9]+Q)");
    return (version & 0x7fff) > VER_NDX_GLOBAL || (name.starts_with("_Z") && std::regex_search(name, library));
}

// Names defined in an executable's dynamic symbol table that are the
// program's own.
std::vector<std::string> ExportedNames(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof(Elf64_Ehdr) || bytes.compare(0, SELFMAG, ELFMAG) != 0) return {};
    Elf64_Ehdr eh;
    std::memcpy(&eh, bytes.data(), sizeof eh);
    std::vector<std::string> names;
    const char* versions = nullptr;  // one 16-bit version index per dynamic symbol
    for (int i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, bytes.data() + eh.e_shoff + static_cast<size_t>(i) * eh.e_shentsize, sizeof sh);
        if (sh.sh_type == SHT_GNU_versym) versions = bytes.data() + sh.sh_offset;
    }
    for (int i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, bytes.data() + eh.e_shoff + static_cast<size_t>(i) * eh.e_shentsize, sizeof sh);
        if (sh.sh_type != SHT_DYNSYM) continue;
        Elf64_Shdr strtab;
        std::memcpy(&strtab, bytes.data() + eh.e_shoff + static_cast<size_t>(sh.sh_link) * eh.e_shentsize,
                    sizeof strtab);
        for (size_t k = 1; k < sh.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym;
            std::memcpy(&sym, bytes.data() + sh.sh_offset + k * sizeof sym, sizeof sym);
            if (sym.st_shndx == SHN_UNDEF) continue;
            const std::string name = bytes.data() + strtab.sh_offset + sym.st_name;
            static const std::string linkerMade[] = {"_IO_stdin_used", "_edata", "_end", "__bss_start",
                                                     "_init", "_fini"};
            if (std::find(std::begin(linkerMade), std::end(linkerMade), name) != std::end(linkerMade)) continue;
            // The sanitizer runtimes ask the program for a few hooks of theirs.
            if (name.starts_with("__asan") || name.starts_with("__ubsan") || name.starts_with("__lsan") ||
                name.starts_with("__sanitizer"))
                continue;
            uint16_t version = VER_NDX_GLOBAL;
            if (versions != nullptr) std::memcpy(&version, versions + 2 * k, sizeof version);
            if (BelongsToALibrary(name, version)) continue;
            names.push_back(name);
        }
    }
    return names;
}

TEST(SymbolIsolation, ProgramsExportNothingAPluginCouldBindTo) {
    std::vector<fs::path> programs = {fs::read_symlink("/proc/self/exe")};
    for (const char* name : {"colonyx", "colonyx-match"}) {
        const fs::path p = fs::path(COLONYX_PROGRAM_DIR) / name;
        if (fs::exists(p)) programs.push_back(p);
    }
    for (const fs::path& program : programs) {
        SCOPED_TRACE(program.string());
        const std::vector<std::string> names = ExportedNames(program);
        EXPECT_TRUE(names.empty()) << "first exported name: " << names.front()
                                   << " (link the program without -rdynamic / ENABLE_EXPORTS)";
    }
}

}  // namespace
}  // namespace colonyx::faults
