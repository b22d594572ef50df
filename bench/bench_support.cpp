/*
 * Helpers the benchmarks share for opening plug-ins and building arenas; any failure prints one
 * line to stderr and ends the process with status 2, so no benchmark starts on a half-built setup.
 * BenchWorld and LiveMatch both turn off log retention and generate the ground before any plug-in
 * is loaded. FillWithAnts then places ants on a world that BenchWorld made, while LiveMatch runs
 * the full load flow and steps the match forward.
 */
#include "bench_support.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "plugin_loader.h"

namespace colonyx::bench {

namespace {

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "colonyx-bench: %s\n", message.c_str());
    std::exit(2);
}

// Any message the loader reports ends the program, whatever it says.
LoadReporter failOnReport() {
    return [](const std::string& message) {
        fail("a benchmark plug-in did not load: " + message + "\nBuild the benchmarks with `make bench`.");
    };
}

}  // namespace

std::string BenchPluginPath(const std::string& name) {
    return std::string(COLONYX_BENCH_PLUGIN_DIR) + "/" + name + ".so";
}

std::string ProgramFilePath(const std::string& name) { return std::string(COLONYX_PROGRAM_DIR) + "/" + name; }

// RTLD_NOW binds every symbol at open time, so an unresolved one fails here rather than
// mid-benchmark; RTLD_LOCAL keeps its symbols out of later lookups.
SharedLibrary::SharedLibrary(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr)
        fail("cannot open " + path + ": " + dlerror() + "\nBuild the benchmarks with `make bench`.");
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::Symbol(const char* name) const {
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) fail(std::string("a benchmark library lacks its export ") + name);
    return symbol;
}

// A false result from LoadAI also ends the program, even when no report came.
void LoadIntoSlot(World& world, const std::string& path, int team) {
    if (!LoadAI(world, PluginAtPath(path), world.AISlots[static_cast<size_t>(team)], failOnReport()))
        fail("could not load " + path);
}

std::unique_ptr<World> BenchWorld(const std::string& pluginName, uint64_t seed) {
    auto world = std::make_unique<World>(seed);
    world->log.SetRetain(false);
    world->GenerateNew();  // no slot loaded yet: ground only
    LoadIntoSlot(*world, BenchPluginPath(pluginName), 0);
    return world;
}

void FillWithAnts(World& world, int count, uint64_t seed) {
    std::vector<TPoint> cells;
    for (int32_t x = 0; x < ArenaSize; ++x)
        for (int32_t y = 0; y < ArenaSize; ++y) cells.push_back({x, y});
    // The seeded shuffle picks the same cells on every run with the same seed, and keeping the
    // first `count` gives distinct cells.
    std::shuffle(cells.begin(), cells.end(), std::mt19937_64(seed));
    cells.resize(static_cast<size_t>(count));
    // Allocated in random cell order, as hatching leaves them in a long
    // match: the pass does not meet them in the order they lie in memory.
    for (const TPoint& cell : cells) {
        auto* ant = new TAnt(world, EndlessEnergy, 0);
        ant->FPos = cell;
        world.PutAnt(cell, ant);
    }
}

std::unique_ptr<World> LiveMatch(int32_t steps) {
    auto world = std::make_unique<World>(LiveMatchSeed);
    world->log.SetRetain(false);
    world->GenerateNew();
    std::vector<PluginFile> files;
    // Even slots get forager.so and odd slots get raider.so.
    for (int team = 0; team < MaxTeams; ++team)
        files.push_back(PluginInFolder(COLONYX_PROGRAM_DIR, team % 2 == 0 ? "forager.so" : "raider.so"));
    RunLoadFlow(*world, files, failOnReport());
    while (world->StepCount < steps) world->Step();
    return world;
}

}  // namespace colonyx::bench
