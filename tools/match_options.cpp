/*
 * Turns colonyx-match arguments into MatchOptions, a help or version request, or a usage error
 * with a message ready to print. ParseArguments scans the arguments once, from left to right.
 * Arguments without a leading dash, and everything after "--", are plug-in paths. Dashed names are
 * looked up in kOptions; a value comes from "=value" or from the next argument, and number values
 * pass through parseUnsigned and a range check. An unknown name gets a suggestion based on
 * editDistance. The number of plug-ins is checked only after the whole scan.
 */
#include "match_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace colonyx::match {

namespace {

// Count options are capped here so the later casts to int32_t always fit.
constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

enum class Option { Steps, Seed, Log, Every, Json, TurnLimit, Help, Version };

struct OptionName {
    std::string_view name;
    Option option;
    bool takesValue;
};

// "-h" is a second name for Help; the array size must equal the number of entries.
constexpr std::array<OptionName, 9> kOptions{{
    {"--steps", Option::Steps, true},
    {"--seed", Option::Seed, true},
    {"--log", Option::Log, false},
    {"--every", Option::Every, true},
    {"--json", Option::Json, false},
    {"--turn-limit", Option::TurnLimit, true},
    {"--help", Option::Help, false},
    {"-h", Option::Help, false},
    {"--version", Option::Version, false},
}};

// Decimal digits only: no sign, no blanks, no base prefix.
std::optional<uint64_t> parseUnsigned(std::string_view text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // from_chars on an unsigned type rejects a sign. It reports a value above the uint64 maximum
    // as out of range, and the end check rejects trailing text such as "12x".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the edit table: row[j] holds the distance between the first i characters of a and
    // the first j of b. diagonal keeps the previous row's entry at j-1. For example, "--step"
    // against "--steps" gives 1.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string unknownOption(std::string_view given) {
    // Only the part before any '=' is compared, so "--stpes=5" is matched as "--stpes". Without an
    // '=', find returns npos and the whole text is kept.
    const std::string_view name = given.substr(0, given.find('='));
    std::string message = "unknown option '" + std::string(given) + "'";
    std::string_view best;
    // Only distances 0 to 2 produce a suggestion. The strict < keeps the earliest of equally close
    // names in table order.
    size_t bestDistance = 3;  // further than this is no typo
    for (const OptionName& known : kOptions) {
        // Names shorter than 3 characters are skipped, so "-h" is never suggested.
        if (known.name.size() < 3) continue;
        const size_t d = editDistance(name, known.name);
        if (d < bestDistance) {
            bestDistance = d;
            best = known.name;
        }
    }
    if (!best.empty()) message += "; did you mean '" + std::string(best) + "'?";
    else message += "; see --help for the options";
    return message;
}

std::string countRange(std::string_view option, int64_t low, int64_t high) {
    return std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
           std::to_string(high);
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& args) {
    MatchOptions options;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument also counts as a plug-in path. A lone "-" is not a path: it reaches
        // the lookup and is reported as an unknown option.
        if (optionsEnded || arg.empty() || arg[0] != '-') {
            options.plugins.push_back(arg);
            continue;
        }
        // The "--" itself is dropped, not kept as a plug-in.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const auto known = std::find_if(kOptions.begin(), kOptions.end(),
                                        [&](const OptionName& o) { return o.name == name; });
        if (known == kOptions.end()) return UsageError{unknownOption(arg)};

        std::string value;
        if (known->takesValue) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken as the value even if it starts with a dash: "--steps
                // --log" reads "--log" as the count and fails the range check.
                value = args[++i];
            } else {
                return UsageError{std::string(name) + " needs a value"};
            }
        } else if (equals != std::string::npos) {
            return UsageError{std::string(name) + " takes no value"};
        }
        const std::string quoted = ", not '" + value + "'";

        switch (known->option) {
            // Help and version return as soon as they are reached. Later arguments are never read,
            // and the missing plug-in check is skipped, but an error earlier in the list still
            // wins.
            case Option::Help: return ShowHelp{};
            case Option::Version: return ShowVersion{};
            case Option::Log: options.log = true; break;
            case Option::Json: options.json = true; break;
            case Option::Steps: {
                const auto n = parseUnsigned(value);
                // For example, "--steps 0" gives "--steps needs a whole number from 1 to
                // 2147483647, not '0'".
                if (!n || *n < 1 || *n > kMaxCount) return UsageError{countRange(name, 1, kMaxCount) + quoted};
                options.steps = static_cast<int32_t>(*n);
                break;
            }
            case Option::Every: {
                const auto n = parseUnsigned(value);
                if (!n || *n < 1 || *n > kMaxCount) return UsageError{countRange(name, 1, kMaxCount) + quoted};
                options.every = static_cast<int32_t>(*n);
                break;
            }
            case Option::TurnLimit: {
                const auto n = parseUnsigned(value);
                if (!n || *n < 1 || *n > kMaxCount)
                    return UsageError{countRange(name, 1, kMaxCount) + " of milliseconds" + quoted};
                options.turnLimit = std::chrono::milliseconds(static_cast<int64_t>(*n));
                break;
            }
            case Option::Seed: {
                const auto n = parseUnsigned(value);
                if (!n) {
                    // Zero is a valid seed; only text that does not parse, or a value beyond
                    // uint64, is rejected.
                    return UsageError{"--seed needs a whole number from 0 to " +
                                      std::to_string(std::numeric_limits<uint64_t>::max()) + quoted};
                }
                options.seed = *n;
                break;
            }
        }
    }
    // These checks come after the scan, so a bad option anywhere in the list is reported before a
    // plug-in count problem.
    if (options.plugins.empty()) return UsageError{"no plug-in given; name at least one plug-in library (.so)"};
    if (options.plugins.size() > static_cast<size_t>(MaxTeams)) {
        return UsageError{std::to_string(options.plugins.size()) + " plug-ins given; at most " +
                          std::to_string(MaxTeams) + " can play, one per team"};
    }
    return options;
}

std::string UsageLine() { return "Usage: colonyx-match [options] PLUGIN..."; }

// The default turn limit in the help text is built from DefaultTurnLimit, so the text follows that
// value.
std::string HelpText() {
    return UsageLine() + "\n\n"
           "Plays one match between ant plug-ins without a window, as fast as the machine allows,\n"
           "and prints the standings. PLUGIN is the path of a plug-in library (.so); the first\n"
           "plays as team 0, the next as team 1, and so on, at most 12. A plug-in that fails to\n"
           "load leaves its team out of the match.\n"
           "\n"
           "Options:\n"
           "  --steps N        stop when the step counter reaches N (default 1000)\n"
           "  --seed S         seed of the world's random source, 0 to 18446744073709551615\n"
           "                   (default: taken from the clock; the seed in use is always printed)\n"
           "  --log            print every event-log line as it happens\n"
           "  --every N        print the standings every N steps as well as at the end\n"
           "  --json           print the standings as JSON objects, one per line\n"
           "  --turn-limit MS  hard limit in milliseconds for one call into a plug-in; a plug-in\n"
           "                   past it is stopped and out of the match (default " +
           std::to_string(DefaultTurnLimit.count()) + ")\n"
           "  -h, --help       show this help and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "The standings list every team that took part: its slot, ants alive, eggs waiting,\n"
           "the total energy of its ants and its name, ranked by ants, then energy.\n"
           "The same plug-ins, seed and options give the same output, byte for byte.\n"
           "\n"
           "Exit status: 0 when the match ran to its end, 2 for a usage error.\n";
}

}  // namespace colonyx::match
