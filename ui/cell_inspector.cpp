/*
 * Builds the cell inspector's text. CellAtPixel turns a field pixel into a cell, and InspectCell
 * reads that cell's ant, eggs, scent and ground from the world into lines. Each line carries an
 * optional colour, and the lines always come in the same order: coordinates, ant, eggs, scent,
 * ground.
 */
#include "cell_inspector.h"

#include "field_renderer.h"
#include "text_format.h"
#include "world.h"

namespace colonyx {

std::optional<TPoint> CellAtPixel(int32_t x, int32_t y) {
    // The negative test must come before the division, because integer division truncates toward
    // zero and x = -3 would otherwise land in cell 0; pixel (100, 37) gives cell (12, 4).
    if (x < 0 || y < 0 || x >= FieldPixels || y >= FieldPixels) return std::nullopt;
    return TPoint{x / CellPixels, y / CellPixels};
}

std::vector<InspectorLine> InspectCell(World& world, TPoint cell) {
    std::vector<InspectorLine> lines;
    lines.push_back({FormatLine("X: %d; Y: %d", cell.x, cell.y), std::nullopt});

    if (TAnt* ant = world.AntMap[cell.x][cell.y]) {
        lines.push_back({FormatLine("Ant of %s", world.TeamName(ant->FTeam)), ant->GetColor()});
        lines.push_back({FormatLine("  E: %d; K: %d; A: %d; T: %d", ant->FEnergy, ant->FK, ant->FAttack, ant->FTurns),
                         std::nullopt});
    }

    // The whole list is scanned, so a cell with several eggs gets two lines for each of them, in
    // list order.
    for (int i = 0; i < world.EggList.Count(); ++i) {
        TEgg* egg = world.EggList[i];
        if (egg->FPos.x != cell.x || egg->FPos.y != cell.y) continue;
        lines.push_back({FormatLine("Egg of %s", world.TeamName(egg->FTeam)), egg->GetColor()});
        lines.push_back({FormatLine("  E: %d", egg->FEnergy), std::nullopt});
    }

    const uint8_t scent = world.Scent.At(cell.x, cell.y);
    // The scent byte is printed as a single character, and only when IsMark accepts it.
    if (ScentMap::IsMark(scent)) {
        lines.push_back({FormatLine("Scent %s", std::string(1, static_cast<char>(scent))), std::nullopt});
    }

    TGroundTile* ground = world.GroundMap[cell.x][cell.y];
    const TColor groundColor = ground->GetColor();
    if (ground->IsWeed()) {
        lines.push_back({FormatLine("Weed %d", ground->FValue), groundColor});
    } else if (ground->IsFood()) {
        lines.push_back({FormatLine("Food %d", ground->FValue), groundColor});
    } else {
        // A tile that is neither weed nor food still gets a line, in its own colour.
        lines.push_back({"Unknown ground type", groundColor});
    }
    return lines;
}

}  // namespace colonyx
