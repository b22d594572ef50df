#pragma once

// The progress line on a terminal: step, steps per second, ants per team,
// redrawn in place a few times a second. It checks the clock but never waits.

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace colonyx {
class World;
}

namespace colonyx::match {

class ProgressLine {
public:
    // Draws nothing unless `enabled` (the runner passes isatty of stderr).
    ProgressLine(std::FILE* out, bool enabled, int32_t targetSteps);

    // Called after every step; redraws when the last drawing is old enough.
    void Update(const World& world);
    // Erases the line, so that other output starts on a clean line; the next
    // Update draws it again.
    void Clear();

private:
    void draw(const World& world, std::chrono::steady_clock::time_point now);

    std::FILE* out_;
    bool enabled_;
    bool shown_ = false;
    int32_t targetSteps_;
    bool drawnOnce_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
    int32_t lastStep_ = 0;
};

}  // namespace colonyx::match
