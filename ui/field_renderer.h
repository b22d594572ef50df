#pragma once

// Composes the picture of the arena: 64 x 64 cells of 8 x 8 pixels, each in
// the colour of its ant, else its first egg, else its ground tile; ants carry
// heading marks, unoccupied scented cells their scent letter.

#include <QImage>

#include "colors.h"
#include "constants.h"

namespace colonyx {

class World;

inline constexpr int CellPixels = 8;                        // pixels per cell side
inline constexpr int FieldPixels = ArenaSize * CellPixels;  // 512: picture side
inline constexpr int ScentLetterLevel = 192;                // ScaleColor level for scent letters
inline constexpr int HeadingGlyphBase = 27;                 // glyph of heading 0

// A blank picture of the right size and format (24-bit RGB).
QImage MakeFieldBitmap();

// Overwrites every pixel of `picture` (512 x 512, Format_RGB888) with the
// current arena. Not const on the world: a team without a colour draws a
// random one at every GetColor, in the order ants, drawn eggs, ground.
void RenderField(World& world, QImage& picture);

// The colour of one pixel of an RGB888 picture.
TColor PixelColor(const QImage& picture, int x, int y);

}  // namespace colonyx
