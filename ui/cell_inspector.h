#pragma once

// What the inspector shows for one cell: its coordinates, its ant with the
// ant's counters, its eggs, its scent and its ground tile, one line each.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "colonyx_plugin.h"
#include "colors.h"

namespace colonyx {

class World;

struct InspectorLine {
    std::string text;             // bytes; team names are inserted unchanged
    std::optional<TColor> color;  // none: the default text colour

    bool operator==(const InspectorLine&) const = default;
};

// The cell under field pixel (x, y): (x / 8, y / 8). None for a pixel outside
// the 512 x 512 field (a drag that left it), so nothing outside the arena is read.
std::optional<TPoint> CellAtPixel(int32_t x, int32_t y);

// The inspector's lines for a cell 0..63 x 0..63. Reads the world only, except
// that GetColor runs for the ant, each egg listed and the ground, in this
// order, once each (a team without a colour draws random ones).
std::vector<InspectorLine> InspectCell(World& world, TPoint cell);

}  // namespace colonyx
