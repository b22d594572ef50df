#pragma once

// The command line of colonyx-match, parsed without touching the world or
// the file system, so that every usage error can be tested on its own.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "constants.h"

namespace colonyx::match {

struct MatchOptions {
    int32_t steps = 1000;                 // stop when StepCount reaches this, 1..INT32_MAX
    std::optional<uint64_t> seed;         // none: taken from the clock
    bool log = false;                     // every event-log line to stdout
    int32_t every = 0;                    // standings every N steps as well; 0: only at the end
    bool json = false;                    // JSON objects instead of text tables
    std::chrono::milliseconds turnLimit = DefaultTurnLimit;
    std::vector<std::string> plugins;     // paths as given, slot 0 first
};

struct ShowHelp {};
struct ShowVersion {};
// A one-line reason, without the program name in front.
struct UsageError {
    std::string message;
};

using ParseResult = std::variant<MatchOptions, ShowHelp, ShowVersion, UsageError>;

// Parses the arguments after the program name. Options and plug-ins may be
// mixed; "--" ends the options; "--opt=value" and "--opt value" both work.
ParseResult ParseArguments(const std::vector<std::string>& args);

// The usage line and the option list printed by --help.
std::string UsageLine();
std::string HelpText();

}  // namespace colonyx::match
