#pragma once

// Shared pieces of the fault tests: plug-in paths and a world with a short
// turn limit whose load flow and steps report failures as text.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "plugin_failure.h"
#include "plugin_loader.h"
#include "teams.h"
#include "world.h"

namespace colonyx::faults {

inline PluginFile FaultPlugin(const std::string& name) { return PluginInFolder(COLONYX_TEST_PLUGIN_DIR, name); }

// Runs f; returns the failure's text, or "" when nothing was raised.
template <typename F>
std::string FailureOf(F&& f) {
    try {
        f();
    } catch (...) {
        return DescribeFailure(std::current_exception());
    }
    return {};
}

// Calls counted by walker.so in the first four bytes of its ant's memory.
inline uint32_t WalkerCalls(const TAnt& ant) {
    uint32_t calls;
    std::memcpy(&calls, ant.FMemory.bytes, sizeof calls);
    return calls;
}

inline std::vector<TAnt*> AntsOf(const World& w, uint8_t team) {
    std::vector<TAnt*> ants;
    for (const auto& column : w.AntMap)
        for (TAnt* a : column)
            if (a != nullptr && a->FTeam == team) ants.push_back(a);
    return ants;
}

inline size_t CountLines(const World& w, const std::string& line, size_t from = 0) {
    size_t n = 0;
    const auto& lines = w.log.Lines();
    for (size_t i = from; i < lines.size(); ++i) n += lines[i] == line;
    return n;
}

}  // namespace colonyx::faults
