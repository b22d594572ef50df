#pragma once

// A world with sample AIs loaded through the real load flow, by file name
// from the program's folder, counting the lines of its event log by kind.

#include <cstdint>
#include <string>
#include <vector>

#include "plugin_loader.h"
#include "world.h"

namespace colonyx::testing_ais {

inline constexpr const char* kForager = "forager.so";
inline constexpr const char* kRaider = "raider.so";
// Not in the program's folder: its load fails and leaves its slot empty.
inline constexpr const char* kMissing = "no-such-sample-ai.so";

class Arena {
public:
    Arena(uint64_t seed, const std::vector<std::string>& names) : world(seed) {
        world.log.SetRetain(false);
        world.log.SetListener({[this](const std::string& line) { count(line); }, nullptr});
        std::vector<PluginFile> files;
        for (const std::string& name : names) files.push_back(PluginInFolder(COLONYX_PROGRAM_DIR, name));
        RunLoadFlow(world, files, [this](const std::string& message) { loadFailures.push_back(message); });
    }

    void runTo(int32_t step) {
        while (world.StepCount < step) world.Step();
    }

    int antsOf(uint8_t team) const {
        int n = 0;
        for (const auto& column : world.AntMap)
            for (const TAnt* ant : column) n += ant != nullptr && ant->FTeam == team;
        return n;
    }

    int32_t highestAttack() const {
        int32_t level = 0;
        for (const auto& column : world.AntMap)
            for (const TAnt* ant : column)
                if (ant != nullptr && ant->FAttack > level) level = ant->FAttack;
        return level;
    }

    World world;
    std::vector<std::string> loadFailures;
    int fights = 0;        // won, lost and drawn fights
    int raiderWins = 0;    // fights won by a raider against a forager
    int hatched = 0;
    int noAI = 0;

private:
    void count(const std::string& line) {
        const auto has = [&](const char* text) { return line.find(text) != std::string::npos; };
        if (has(" won fight against ") || has(" lost fight against ") || line.starts_with("No ants won a fight")) {
            ++fights;
        }
        if (line.starts_with("Ant of Raider won fight against ant of Forager")) ++raiderWins;
        if (has(" came out") && !has("didnt come out")) ++hatched;
        if (line.starts_with("No AI available")) ++noAI;
    }
};

}  // namespace colonyx::testing_ais
