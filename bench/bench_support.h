#pragma once

// What the benchmarks share: where their libraries lie, opening them, and the
// arenas they run on.

#include <memory>
#include <string>

#include "world.h"

namespace colonyx::bench {

// A bench-only library (bench-plugins/<name>.so) or a sample AI (bin/<name>.so).
std::string BenchPluginPath(const std::string& name);
std::string ProgramFilePath(const std::string& name);

// A library opened with dlopen for its exports; closed when it goes.
class SharedLibrary {
public:
    explicit SharedLibrary(const std::string& path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The export `name`; ends the program with a message if it is missing.
    void* Symbol(const char* name) const;

private:
    void* handle_;
};

// Loads the library at `path` into slot `team` the way the window does
// (guarded AIInfo, code ranges known to the fault guard). Ends the program
// with a message if it fails.
void LoadIntoSlot(World& world, const std::string& path, int team);

// A generated arena (random ground, no scent, no ants) whose slot 0 holds the
// bench plug-in `name`; its log keeps no lines, as in a headless match.
std::unique_ptr<World> BenchWorld(const std::string& pluginName, uint64_t seed = 7);

// Puts `count` ants of team 0 on distinct cells chosen at random (all cells
// for 4096), each with energy for far more turns than any benchmark runs.
void FillWithAnts(World& world, int count, uint64_t seed = 11);

// The live match: six Foragers and six Raiders loaded into slots 0..11
// through the load flow, with a fixed seed, run to `steps`.
std::unique_ptr<World> LiveMatch(int32_t steps);
inline constexpr uint64_t LiveMatchSeed = 20240501;
inline constexpr int32_t LiveMatchSteps = 500;

// Energy that no benchmark can use up (10 per turn at attack level 1).
inline constexpr int32_t EndlessEnergy = 1'000'000'000;

}  // namespace colonyx::bench
