// colonyx-match: plays a match between ant plug-ins without a window.

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "match_options.h"
#include "match_run.h"

namespace {

constexpr int kUsageStatus = 2;

int usageError(const std::string& message) {
    std::fprintf(stderr, "colonyx-match: %s\n%s\nRun 'colonyx-match --help' for the options.\n", message.c_str(),
                 colonyx::match::UsageLine().c_str());
    return kUsageStatus;
}

// A path that is no file at all is the user's typo, caught before anything
// runs; a file that fails to load is the load flow's to report.
std::string checkPluginFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return "no such file: '" + path + "'";
    if (S_ISDIR(info.st_mode)) return "'" + path + "' is a folder, not a plug-in library";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    using namespace colonyx::match;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseArguments(args);

    if (const auto* error = std::get_if<UsageError>(&parsed)) return usageError(error->message);
    if (std::holds_alternative<ShowHelp>(parsed)) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (std::holds_alternative<ShowVersion>(parsed)) {
        std::printf("colonyx-match %s\n", COLONYX_VERSION);
        return 0;
    }
    const auto& options = std::get<MatchOptions>(parsed);
    for (const std::string& path : options.plugins) {
        const std::string problem = checkPluginFile(path);
        if (!problem.empty()) return usageError(problem);
    }
    return RunMatch(options, stdout, stderr);
}
