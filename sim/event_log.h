#pragma once

// The event log: an ordered list of lines. Appending and emptying are also
// reported to an optional listener (the window's log view, the runner's --log).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace colonyx {

class EventLog {
public:
    struct Listener {
        std::function<void(const std::string&)> lineAdded;
        std::function<void()> cleared;
    };

    void Append(std::string line) {
        ++count_;
        if (listener_.lineAdded) listener_.lineAdded(line);
        if (retain_) lines_.push_back(std::move(line));
    }
    void Clear() {
        lines_.clear();
        count_ = 0;
        if (listener_.cleared) listener_.cleared();
    }

    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines appended since the last Clear, kept or not.
    uint64_t Count() const { return count_; }

    // With retention off the lines only go to the listener (long headless runs).
    void SetRetain(bool retain) {
        retain_ = retain;
        if (!retain) lines_ = {};
    }
    void SetListener(Listener listener) { listener_ = std::move(listener); }

private:
    std::vector<std::string> lines_;
    uint64_t count_ = 0;
    bool retain_ = true;
    Listener listener_;
};

}  // namespace colonyx
