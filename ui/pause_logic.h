#pragma once

// When the frame timer runs: FPauseCount counts the reasons to stand still
// (switches to another program, the Pause box) that no activation has undone.

#include <cstdint>
#include <functional>

namespace colonyx {

class PauseLogic {
public:
    PauseLogic(std::function<void()> startTimer, std::function<void()> stopTimer);

    // The program became the active one again (or the window first got the focus).
    void FormActivate();
    // The user switched to another program.
    void FormDeactivate();
    // The Pause box changed; `checked` is its new state. Unchecking always
    // resumes, whatever the count was.
    void chkPauseClick(bool checked);
    // A key went to the Pause box; `checked` is its state before the key acts.
    void chkPauseKeyPress(bool checked);

    int32_t PauseCount() const { return FPauseCount; }

private:
    std::function<void()> startTimer_;
    std::function<void()> stopTimer_;
    int32_t FPauseCount = 0;
};

}  // namespace colonyx
