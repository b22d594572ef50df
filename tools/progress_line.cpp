/*
 * Keeps a one-line status on a terminal stream, overwritten in place with a carriage return and
 * the erase-to-end-of-line sequence. Update redraws at most every 200 ms. The rate is the steps
 * since the last drawing divided by the time since it; for example, 400 steps in 0.2 s gives 2000
 * steps/s. Clear erases the line before other output is written.
 */
#include "progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "standings.h"
#include "standings_output.h"
#include "world.h"

namespace colonyx::match {

namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(200);

size_t terminalColumns(std::FILE* out) {
    winsize size{};
    // Falls back to 80 columns when the stream is not a terminal or reports no width.
    if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

ProgressLine::ProgressLine(std::FILE* out, bool enabled, int32_t targetSteps)
    : out_(out), enabled_(enabled), targetSteps_(targetSteps) {}

void ProgressLine::Update(const World& world) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (drawnOnce_ && now - lastDraw_ < kRedrawInterval) return;
    draw(world, now);
}

void ProgressLine::draw(const World& world, std::chrono::steady_clock::time_point now) {
    std::string line = "step " + std::to_string(world.StepCount) + "/" + std::to_string(targetSteps_);
    if (drawnOnce_) {
        const double seconds = std::chrono::duration<double>(now - lastDraw_).count();
        const double rate = seconds > 0 ? (world.StepCount - lastStep_) / seconds : 0.0;
        line += "  " + std::to_string(static_cast<int64_t>(rate)) + " steps/s";
    } else {
        line += "  - steps/s";
    }
    std::vector<TeamStanding> rows = ComputeStandings(world);
    // Slot order keeps each team in one place while the ranks change.
    std::sort(rows.begin(), rows.end(), [](const TeamStanding& a, const TeamStanding& b) { return a.slot < b.slot; });
    for (const TeamStanding& row : rows) line += "  " + ShowControlBytes(row.name) + " " + std::to_string(row.ants);

    const size_t columns = terminalColumns(out_);
    if (line.size() >= columns) line.resize(columns - 1);  // a wrapped line could not be redrawn in place
    std::fflush(stdout);
    std::fprintf(out_, "\r%s\x1b[K", line.c_str());
    std::fflush(out_);
    // shown_ tells Clear there is something to erase; drawnOnce_ and the last drawing survive
    // Clear, so the throttle and the rate carry on across it.
    shown_ = true;
    drawnOnce_ = true;
    lastDraw_ = now;
    lastStep_ = world.StepCount;
}

void ProgressLine::Clear() {
    if (!shown_) return;
    std::fputs("\r\x1b[K", out_);
    std::fflush(out_);
    shown_ = false;
}

}  // namespace colonyx::match
