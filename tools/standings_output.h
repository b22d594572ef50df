#pragma once

// The standings as text tables and as JSON objects.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "standings.h"

namespace colonyx::match {

// A heading line, then one row per team, in rank order. Names go last, with
// control bytes shown as \xNN so that a name cannot break the table.
std::string FormatStandingsText(int32_t step, bool final, const std::vector<TeamStanding>& rows);

// One line: {"seed":S,"steps":N,"teams":[{"slot":..,"name":..,"ants":..,"eggs":..,"energy":..},...]}
std::string FormatStandingsJson(uint64_t seed, int32_t step, const std::vector<TeamStanding>& rows);

// A JSON string literal, quotes included, for arbitrary bytes: valid UTF-8 is
// kept, control characters are escaped, and a byte that is not part of valid
// UTF-8 is taken as the Latin-1 character of that value (\u00XX).
std::string JsonString(std::string_view bytes);

// The text with every control byte (below 0x20, and 0x7F) written as \xNN.
std::string ShowControlBytes(std::string_view bytes);

}  // namespace colonyx::match
