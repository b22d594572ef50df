/*
 * Plays one match without a window. A World, seeded from the options or the clock, generates its
 * arena; the load flow loads the given plug-ins; then the world steps until StepCount reaches the
 * target. Results (the seed line, log lines and standings) go to the out stream, while failures
 * and the progress line go to the err stream. Every write clears the progress line first, so both
 * streams can share a terminal. A failure thrown by the load flow or by a step is reported and the
 * match goes on; the exit status only says whether the results could be written.
 */
#include "match_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "plugin_failure.h"
#include "plugin_loader.h"
#include "progress_line.h"
#include "standings.h"
#include "standings_output.h"
#include "world.h"

namespace colonyx::match {

namespace {

// The load flow's texts are written for a message box; on a terminal the
// first line carries the program name and the others are indented.
std::string asErrorLines(const std::string& message) {
    // Example: "A\r\nB\n" gives "colonyx-match: A\n  B\n", with the CR and the empty piece after
    // the last newline dropped.
    std::string out = "colonyx-match: ";
    size_t start = 0;
    bool firstLine = true;
    // The <= lets the piece after the last newline, or the whole text when there is none, be
    // handled; a text ending in a newline gives an empty last piece, which is skipped.
    while (start <= message.size()) {
        size_t end = message.find('\n', start);
        if (end == std::string::npos) end = message.size();
        std::string line = message.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) {
            if (!firstLine) out += "  ";
            out += line + "\n";
            firstLine = false;
        }
        start = end + 1;
    }
    // An empty or all-blank message still gives a readable line.
    if (firstLine) out += "a plug-in failed to load\n";
    return out;
}

class Match {
public:
    // seed_ is declared before world_, so it is set before the World is built from it; the
    // progress line is drawn only when err is a terminal.
    Match(const MatchOptions& options, std::FILE* out, std::FILE* err)
        : options_(options),
          out_(out),
          err_(err),
          seed_(options.seed.value_or(RandomSource::clockSeed())),
          world_(std::make_unique<World>(seed_)),
          progress_(err, isatty(fileno(err)) == 1, options.steps) {}

    int Run() {
        World& world = *world_;
        world.TurnLimit = options_.turnLimit;
        world.log.SetRetain(false);  // long matches would pile up lines nobody reads
        if (options_.log) world.log.SetListener({[this](const std::string& line) { writeLogLine(line); }, {}});
        if (!options_.json) writeOut("Seed: " + std::to_string(seed_) + "\n");

        // The window generates its first arena at start-up, before anything is
        // loaded; doing the same keeps a seed's match equal in both, and leaves
        // an arena to run on if the load flow is broken off.
        world.GenerateNew();

        std::vector<PluginFile> files;
        for (const std::string& path : options_.plugins) files.push_back(PluginAtPath(path));
        try {
            RunLoadFlow(world, files, [this](const std::string& message) { writeErr(asErrorLines(message)); });
        } catch (...) {
            // With no step taken yet the failure is reported as a load failure; otherwise it is
            // reported as a failure of the current step.
            if (world.StepCount == 0) reportLoadFailure(files, std::current_exception());
            else reportStepFailure(std::current_exception());
        }
        // Runs once before the loop, so progress is shown even when the loop makes no step.
        afterStep();

        // A failing step is reported and the loop goes on to the next one.
        while (world.StepCount < options_.steps) {
            try {
                world.Step();
            } catch (...) {
                reportStepFailure(std::current_exception());
            }
            afterStep();
        }
        progress_.Clear();
        writeStandings(true);

        // The flush pushes out buffered results and ferror catches a write that failed earlier;
        // either one makes the status 1.
        if (std::fflush(out_) != 0 || std::ferror(out_)) {
            std::fprintf(err_, "colonyx-match: could not write the results: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }

private:
    void afterStep() {
        progress_.Update(*world_);
        const int32_t step = world_->StepCount;
        // Interim standings come at each multiple of every, but never at step 0 or at the target,
        // where the final table follows. Example: every 100 and steps 300 give tables at 100 and
        // 200, then the final one at 300.
        if (options_.every > 0 && step > 0 && step % options_.every == 0 && step < options_.steps)
            writeStandings(false);
    }

    void writeStandings(bool final) {
        const std::vector<TeamStanding> rows = ComputeStandings(*world_);
        if (options_.json) {
            writeOut(FormatStandingsJson(seed_, world_->StepCount, rows));
        } else {
            writeOut("\n" + FormatStandingsText(world_->StepCount, final, rows));
        }
    }

    std::string teamLabel(int32_t team, const std::string& name) const {
        return "the plug-in of team " + std::to_string(team) + " (" + name + ")";
    }

    void reportStepFailure(const std::exception_ptr& failure) {
        const int32_t team = world_->RunningTeam;
        std::string text = "colonyx-match: step " + std::to_string(world_->StepCount) + ": ";
        // A RunningTeam outside the slot range means no plug-in was running, so no team is named;
        // control bytes in the name are escaped so they cannot disturb the terminal.
        if (team >= 0 && team < MaxTeams)
            text += teamLabel(team, ShowControlBytes(world_->TeamName(static_cast<uint8_t>(team)))) + " failed: ";
        else
            text += "failed: ";
        writeErr(text + DescribeFailure(failure) + "\n");
    }

    void reportLoadFailure(const std::vector<PluginFile>& files, const std::exception_ptr& failure) {
        const int32_t team = world_->RunningTeam;
        std::string text = "colonyx-match: loading: ";
        // Slots follow the order of the plug-in paths, so the running team indexes the file list.
        if (team >= 0 && static_cast<size_t>(team) < files.size())
            text += teamLabel(team, files[static_cast<size_t>(team)].displayName) + " failed in AIInfo: ";
        else
            text += "failed: ";
        text += DescribeFailure(failure) + "\n";
        text += "colonyx-match: the load was broken off: the plug-ins after it were not loaded and the arena "
                "was not restarted\n";
        writeErr(text);
    }

    void writeLogLine(const std::string& line) {
        progress_.Clear();
        std::fwrite(line.data(), 1, line.size(), out_);
        std::fputc('\n', out_);
    }

    void writeOut(const std::string& text) {
        progress_.Clear();
        std::fwrite(text.data(), 1, text.size(), out_);
    }

    void writeErr(const std::string& text) {
        progress_.Clear();
        std::fflush(out_);  // keep results and failures in order on a shared terminal
        std::fwrite(text.data(), 1, text.size(), err_);
        std::fflush(err_);
    }

    // This is a reference, so the options must outlive the Match; RunMatch keeps the Match for the
    // call only.
    const MatchOptions& options_;
    std::FILE* out_;
    std::FILE* err_;
    uint64_t seed_;
    std::unique_ptr<World> world_;
    ProgressLine progress_;
};

}  // namespace

int RunMatch(const MatchOptions& options, std::FILE* out, std::FILE* err) {
    return Match(options, out, err).Run();
}

}  // namespace colonyx::match
