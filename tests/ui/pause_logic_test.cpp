#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pause_logic.h"

namespace colonyx {
namespace {

// One letter per event: a = activate (switch back), d = deactivate (switch
// away), P / U = Pause box checked / unchecked by a click, k / K = a key press
// on the unchecked / checked box.
struct Row {
    const char* name;
    std::string events;
    std::vector<int32_t> counts;  // after each event
    bool runningAtEnd;
};

TEST(PauseLogic, CountsReasonsToStandStill) {
    const Row rows[] = {
        {"start-up activation clamps at 0", "a", {0}, true},
        {"switch away and back", "da", {1, 0}, true},
        {"paused, switch away and back", "PdaU", {1, 2, 1, 0}, true},
        {"paused survives the switch back", "Pda", {1, 2, 1}, false},
        {"two deactivations need two activations", "dda", {1, 2, 1}, false},
        {"unchecking resumes whatever the count", "ddPU", {1, 2, 3, 0}, true},
        {"key on the unchecked box", "k", {0}, true},
        {"key on the checked box", "PKU", {1, 2, 0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool running = false;
        PauseLogic logic([&] { running = true; }, [&] { running = false; });
        ASSERT_EQ(row.events.size(), row.counts.size());
        for (size_t i = 0; i < row.events.size(); ++i) {
            switch (row.events[i]) {
                case 'a': logic.FormActivate(); break;
                case 'd': logic.FormDeactivate(); break;
                case 'P': logic.chkPauseClick(true); break;
                case 'U': logic.chkPauseClick(false); break;
                case 'k': logic.chkPauseKeyPress(false); break;
                case 'K': logic.chkPauseKeyPress(true); break;
            }
            EXPECT_EQ(logic.PauseCount(), row.counts[i]) << "after event " << i;
            if (logic.PauseCount() > 0) {
                EXPECT_FALSE(running) << "after event " << i;
            }
        }
        EXPECT_EQ(running, row.runningAtEnd);
    }
}

}  // namespace
}  // namespace colonyx
