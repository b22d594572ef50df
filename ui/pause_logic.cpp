/*
 * Counts pending pauses. Each deactivation adds one and stops the timer, and each activation
 * removes one. When the count drops to 0 or below, the timer starts again and the count is clamped
 * to 0.
 */
#include "pause_logic.h"

#include <utility>

#include "wrapping_math.h"

namespace colonyx {

PauseLogic::PauseLogic(std::function<void()> startTimer, std::function<void()> stopTimer)
    : startTimer_(std::move(startTimer)), stopTimer_(std::move(stopTimer)) {}

void PauseLogic::FormActivate() {
    FPauseCount = wrapSub(FPauseCount, 1);
    if (FPauseCount <= 0) {
        startTimer_();
        FPauseCount = 0;
    }
}

void PauseLogic::FormDeactivate() {
    FPauseCount = wrapAdd(FPauseCount, 1);
    stopTimer_();
}

void PauseLogic::chkPauseClick(bool checked) {
    if (checked) {
        FormDeactivate();
    } else {
        // Zeroing first makes FormActivate's decrement reach -1, so unchecking always restarts the
        // timer and leaves the count at 0.
        FPauseCount = 0;
        FormActivate();
    }
}

void PauseLogic::chkPauseKeyPress(bool checked) { chkPauseClick(checked); }

}  // namespace colonyx
