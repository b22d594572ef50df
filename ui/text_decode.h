#pragma once

#include <string>

#include <QString>

namespace colonyx {

// Bytes from the simulation (team names, log lines, loader messages) as text:
// UTF-8 when they are valid UTF-8, otherwise one character per byte (Latin-1).
QString DecodeText(const std::string& bytes);

}  // namespace colonyx
