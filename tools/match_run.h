#pragma once

// Plays one match as the options say: the window's load flow, then steps up
// to the target, writing results to `out` and failures and progress to `err`.

#include <cstdio>

#include "match_options.h"

namespace colonyx::match {

// The exit status: 0 when the match ran to its end, 1 when its output could
// not be written.
int RunMatch(const MatchOptions& options, std::FILE* out, std::FILE* err);

}  // namespace colonyx::match
