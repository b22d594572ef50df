#pragma once

// Loading plug-in libraries into the team slots, and the load flow that the
// window's Load button and the headless runner share.

#include <functional>
#include <string>
#include <vector>

#include "ai_slot.h"

namespace colonyx {

class World;

// Receives the text of a failed load (the window shows it in a message box,
// the runner prints it). The flow goes on when it returns.
using LoadReporter = std::function<void(const std::string& message)>;

struct PluginFile {
    std::string displayName;  // what the user picked: the list entry or the path given
    std::string path;         // the file opened, always with a folder part
};

// The file `name` in `folder`, as a path that the system loader opens as a
// file and never looks up in its search folders.
PluginFile PluginInFolder(const std::string& folder, const std::string& name);
// A path given by the user (the runner's arguments), made explicit in the same way.
PluginFile PluginAtPath(const std::string& path);

// Loads a plug-in into a slot. False after a failure, which has been reported.
bool LoadAI(World& world, const PluginFile& file, TAISlot& slot, const LoadReporter& report);
// Frees the slot's library, if any; Info stays.
void UnloadAI(TAISlot& slot);

// Empties all twelve slots, loads the files into slots 0, 1, 2, ... (a failed
// load leaves its slot empty; at most twelve are tried), then GenerateNew and
// one step. A failure raised inside a plug-in ends the flow where it stands.
void RunLoadFlow(World& world, const std::vector<PluginFile>& files, const LoadReporter& report);

// The folder that holds the running program's own file.
std::string ProgramFolder();

}  // namespace colonyx
