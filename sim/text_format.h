#pragma once

// Builds the event log's lines from their templates: %d takes an int32_t,
// %s a text inserted byte for byte (team names may hold any byte).

#include <cstdint>
#include <string>
#include <string_view>

namespace colonyx {

namespace detail {
inline void appendArg(std::string& out, char conversion, int32_t v) {
    if (conversion == 'd') out += std::to_string(v);
}
inline void appendArg(std::string& out, char conversion, std::string_view v) {
    if (conversion == 's') out.append(v.data(), v.size());
}
inline void formatInto(std::string& out, std::string_view pattern) { out.append(pattern); }
template <typename First, typename... Rest>
void formatInto(std::string& out, std::string_view pattern, const First& first, const Rest&... rest) {
    const size_t at = pattern.find('%');
    if (at == std::string_view::npos || at + 1 >= pattern.size()) {
        out.append(pattern);
        return;
    }
    out.append(pattern.substr(0, at));
    appendArg(out, pattern[at + 1], first);
    formatInto(out, pattern.substr(at + 2), rest...);
}
}  // namespace detail

template <typename... Args>
std::string FormatLine(std::string_view pattern, const Args&... args) {
    std::string out;
    out.reserve(pattern.size() + 32);
    detail::formatInto(out, pattern, args...);
    return out;
}

}  // namespace colonyx
