/*
 * Loads plug-in libraries into team slots and unloads them. LoadAI opens the library and requires
 * an ExecAI symbol, then fills the slot's Info either through the plug-in's AIInfo or from the
 * file name with "N/A" texts. RunLoadFlow unloads every slot, loads the files into slots in order
 * until the slots run out, then generates a new world and steps it once.
 */
#include "plugin_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "library_check.h"
#include "plugin_call.h"
#include "plugin_guard.h"
#include "world.h"

namespace colonyx {

namespace {

std::string lastLoaderError() {
    const char* text = dlerror();
    // dlerror gives null when no error is pending, and the message then ends with an empty text.
    return text != nullptr ? text : "";
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void setShortString(TShortString& s, const std::string& text) {
    // The length lives in a uint8_t, so a 300-character name keeps only its first 255 bytes.
    const size_t n = text.size() < 255 ? text.size() : 255;
    s.length = static_cast<uint8_t>(n);
    std::memcpy(s.chars, text.data(), n);
}

}  // namespace

PluginFile PluginInFolder(const std::string& folder, const std::string& name) {
    std::string dir = folder.empty() ? "." : folder;
    // An empty folder becomes "./" and "plugins" becomes "plugins/", so dir is never empty when
    // back() reads it.
    if (dir.back() != '/') dir += '/';
    return {name, dir + name};
}

PluginFile PluginAtPath(const std::string& path) {
    // A name without a slash would be looked up in the loader's search folders.
    if (path.find('/') == std::string::npos) return {path, "./" + path};
    return {path, path};
}

bool LoadAI(World& world, const PluginFile& file, TAISlot& slot, const LoadReporter& report) {
    // Clearing dlerror first ensures the text read after a failure belongs to this dlopen.
    dlerror();
    slot.Handle = OpenPluginLibrary(file.path);  // RTLD_NOW | RTLD_LOCAL; notes where its code lies
    if (slot.Handle == nullptr) {
        const std::string message =
            "an error occured while loading " + file.displayName + "\n\n" + DescribeLoadFailure(file.path, lastLoaderError());
        if (report) report(message);
        return false;
    }
    // dlsym can return null without an error, so the stale text is cleared first, and
    // lastLoaderError reports only this lookup.
    dlerror();
    slot.ExecAI = reinterpret_cast<TExecAI>(dlsym(slot.Handle, "ExecAI"));
    if (slot.ExecAI == nullptr) {
        const std::string message = "Couldnt find ExecAI in target DLL\n\n" + lastLoaderError();
        ClosePluginLibrary(slot.Handle);
        slot.Handle = nullptr;
        if (report) report(message);
        return false;
    }
    slot.OutOfMatch = false;
    slot.Path = file.path;
    const auto aiInfo = reinterpret_cast<TAIInfoFn>(dlsym(slot.Handle, "AIInfo"));
    if (aiInfo != nullptr) {
        // Filling a scratch copy means slot.Info is replaced only if CallAIInfo returns.
        TAIInfo scratch{};  // cleared, so a plug-in that skips a field leaves zeros
        CallAIInfo(world, slot, aiInfo, scratch);
        slot.Info = scratch;
    } else {
        TAIInfo info{};
        setShortString(info.Name, baseName(file.displayName));
        setShortString(info.Text2, "N/A");
        setShortString(info.Text3, "N/A");
        slot.Info = info;
    }
    return true;
}

void UnloadAI(TAISlot& slot) {
    if (slot.Handle == nullptr) return;
    // A plug-in that crashed may have left its own state broken; running its
    // destructors could bring the program down, so its library stays mapped.
    if (!slot.OutOfMatch) ClosePluginLibrary(slot.Handle);
    slot.Handle = nullptr;
    slot.ExecAI = nullptr;
    slot.OutOfMatch = false;
}

void RunLoadFlow(World& world, const std::vector<PluginFile>& files, const LoadReporter& report) {
    // Every slot is emptied first, even slots that no file will fill.
    for (TAISlot& slot : world.AISlots) UnloadAI(slot);
    size_t j = 0;
    for (const PluginFile& file : files) {
        if (j >= world.AISlots.size()) break;
        LoadAI(world, file, world.AISlots[j], report);
        // A failed load still uses up its slot, so file k always goes to slot k.
        ++j;
    }
    world.GenerateNew();
    world.Step();
}

std::string ProgramFolder() {
    std::array<char, 4096> buffer{};
    // readlink writes no terminator. The buffer is zeroed and one byte shorter, and n alone sets
    // the string's length.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return ".";
    const std::string exe(buffer.data(), static_cast<size_t>(n));
    const size_t slash = exe.find_last_of('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace colonyx
