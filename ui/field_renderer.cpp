#include "field_renderer.h"

#include <array>
#include <bit>
#include <cstring>

#include "glyph_font.h"
#include "teams.h"
#include "world.h"

namespace colonyx {

namespace {

static_assert(std::endian::native == std::endian::little, "cell rows are written as little-endian words");

constexpr int BytesPerPixel = 3;
constexpr int CellRowBytes = CellPixels * BytesPerPixel;

// One row of a cell, eight r, g, b triples: 24 bytes as three words.
struct CellRow {
    uint64_t w[3];
};

CellRow solidRow(TColor color) {
    const uint64_t c = color & 0xFFFFFFu;
    return {{c | (c << 24) | (c << 48), (c >> 16) | (c << 8) | (c << 32) | (c << 56), (c >> 8) | (c << 16) | (c << 40)}};
}

// For each glyph and row, the bytes of its lit pixels set to 0xFF, so that a
// row of a cell with its glyph is composed in registers and written once.
using GlyphRows = std::array<std::array<CellRow, GlyphSize>, GlyphCount>;

const GlyphRows& glyphRows() {
    static const GlyphRows rows = [] {
        GlyphRows table{};
        for (int g = 1; g <= GlyphCount; ++g) {
            const uint64_t lit = GlyphMask(g);
            for (int r = 0; r < GlyphSize; ++r) {
                std::array<uchar, CellRowBytes> bytes{};
                for (int c = 0; c < GlyphSize; ++c) {
                    if (((lit >> (r * GlyphSize + c)) & 1u) == 0) continue;
                    for (int b = 0; b < BytesPerPixel; ++b) bytes[static_cast<size_t>(c * BytesPerPixel + b)] = 0xFF;
                }
                std::memcpy(table[static_cast<size_t>(g - 1)][static_cast<size_t>(r)].w, bytes.data(), bytes.size());
            }
        }
        return table;
    }();
    return rows;
}

class FieldWriter {
public:
    explicit FieldWriter(QImage& picture)
        : top_(picture.scanLine(0)), stride_(picture.bytesPerLine()), glyphRows_(glyphRows()) {}

    void fillCell(int cx, int cy, TColor color) {
        const CellRow row = solidRow(color);
        uchar* line = cellOrigin(cx, cy);
        for (int r = 0; r < CellPixels; ++r, line += stride_) write(line, row.w[0], row.w[1], row.w[2]);
    }

    // The cell filled with `fill` and glyph g (1..30) over it in `ink`:
    // what a fill and then DrawGlyph at the cell's corner leave behind.
    void fillCellWithGlyph(int cx, int cy, TColor fill, int g, TColor ink) {
        const CellRow paper = solidRow(fill);
        const CellRow pen = solidRow(ink);
        const auto& lit = glyphRows_[static_cast<size_t>(g - 1)];
        uchar* line = cellOrigin(cx, cy);
        for (int r = 0; r < CellPixels; ++r, line += stride_) {
            const uint64_t* mask = lit[static_cast<size_t>(r)].w;
            write(line, (paper.w[0] & ~mask[0]) | (pen.w[0] & mask[0]), (paper.w[1] & ~mask[1]) | (pen.w[1] & mask[1]),
                  (paper.w[2] & ~mask[2]) | (pen.w[2] & mask[2]));
        }
    }

private:
    uchar* cellOrigin(int cx, int cy) const {
        return top_ + static_cast<qsizetype>(cy * CellPixels) * stride_ + cx * CellRowBytes;
    }
    // Each word stored on its own: a row put together in memory and copied
    // would stall on store forwarding.
    static void write(uchar* line, uint64_t w0, uint64_t w1, uint64_t w2) {
        std::memcpy(line, &w0, 8);
        std::memcpy(line + 8, &w1, 8);
        std::memcpy(line + 16, &w2, 8);
    }

    uchar* top_;
    qsizetype stride_;
    const GlyphRows& glyphRows_;
};

// Ground colours depend on the kind and the amount only and never draw at
// random, so one paint asks each distinct (kind, amount) once.
class GroundColors {
public:
    TColor of(TGroundTile& tile) {
        const int32_t amount = tile.FValue;
        if (amount < 0 || amount > MaxAmount) return tile.GetColor();
        Entry& entry = entries_[tile.IsWeed() ? 1 : 0][amount];
        if (!entry.known) entry = {tile.GetColor(), true};
        return entry.color;
    }

private:
    struct Entry {
        TColor color = 0;
        bool known = false;
    };
    std::array<std::array<Entry, MaxAmount + 1>, 2> entries_{};
};

// An ant's colour is its team's colour and an egg's that colour shaded by its
// countdown; only a team without a colour (all channels 0) draws at random, at
// every GetColor. So one paint asks once per team and countdown, and every
// time for such a team, which leaves the random source as asking each time.
class TeamTileColors {
public:
    TColor of(TAnt& ant) {
        if (!cacheable(ant.FTeam)) return ant.GetColor();
        Entry& entry = ants_[ant.FTeam];
        if (!entry.known) entry = {ant.GetColor(), true};
        return entry.color;
    }
    TColor of(TEgg& egg) {
        if (!cacheable(egg.FTeam) || egg.FValue < 0 || egg.FValue > EggHatchCountdown) return egg.GetColor();
        Entry& entry = eggs_[egg.FTeam][static_cast<size_t>(egg.FValue)];
        if (!entry.known) entry = {egg.GetColor(), true};
        return entry.color;
    }

private:
    static bool cacheable(uint8_t team) { return team < MaxTeams && TeamColors[team] != 0; }
    struct Entry {
        TColor color = 0;
        bool known = false;
    };
    std::array<Entry, MaxTeams> ants_{};
    std::array<std::array<Entry, EggHatchCountdown + 1>, MaxTeams> eggs_{};
};

// ScaleColor(Complement(colour), 192) channel by channel: a scent letter's
// colour from the colour of its cell, without rounding three doubles per letter.
TColor scentLetterColor(TColor cell) {
    static const std::array<uint8_t, 256> scaled = [] {
        std::array<uint8_t, 256> table{};
        for (uint32_t v = 0; v < 256; ++v) {
            table[v] = static_cast<uint8_t>(RedOf(ScaleColor(Complement(MakeColor(v, 0, 0)), ScentLetterLevel)));
        }
        return table;
    }();
    return MakeColor(scaled[RedOf(cell)], scaled[GreenOf(cell)], scaled[BlueOf(cell)]);
}

}  // namespace

QImage MakeFieldBitmap() {
    QImage picture(FieldPixels, FieldPixels, QImage::Format_RGB888);
    picture.fill(Qt::black);
    return picture;
}

TColor PixelColor(const QImage& picture, int x, int y) {
    const uchar* p = picture.constScanLine(y) + x * BytesPerPixel;
    return MakeColor(p[0], p[1], p[2]);
}

void RenderField(World& world, QImage& picture) {
    Q_ASSERT(picture.width() == FieldPixels && picture.height() == FieldPixels);
    Q_ASSERT(picture.format() == QImage::Format_RGB888);

    // First what each cell shows: its colour and the character painted over
    // it (0: none). The tiles are asked for their colours in the order that
    // GetColor requires (a team without a colour draws at random): the ants
    // in scan order, then each egg not under an ant or an earlier egg.
    enum class Top : uint8_t { Ground, Ant, Egg };
    Layer<Top> top{};
    Layer<TColor> color;
    Layer<uint8_t> glyph{};
    TeamTileColors teamColors;
    for (int x = 0; x < ArenaSize; ++x) {
        for (int y = 0; y < ArenaSize; ++y) {
            TAnt* ant = world.AntMap[x][y];
            if (ant == nullptr) continue;
            top[x][y] = Top::Ant;
            color[x][y] = teamColors.of(*ant);
            glyph[x][y] = static_cast<uint8_t>(HeadingGlyphBase + ant->FHeading);  // modulo 256
        }
    }
    for (int i = 0; i < world.EggList.Count(); ++i) {
        TEgg* egg = world.EggList[i];
        const int x = egg->FPos.x;
        const int y = egg->FPos.y;
        if (top[x][y] != Top::Ground) continue;
        top[x][y] = Top::Egg;
        color[x][y] = teamColors.of(*egg);
    }
    // Ground colours draw nothing at random; this goes column by column, the
    // order in which generation made the ground tiles.
    GroundColors ground;
    const bool scented = world.Scent.MarkCount() != 0;
    for (int x = 0; x < ArenaSize; ++x) {
        for (int y = 0; y < ArenaSize; ++y) {
            if (top[x][y] == Top::Ground) color[x][y] = ground.of(*world.GroundMap[x][y]);
            if (top[x][y] != Top::Ant && scented && ScentMap::IsMark(world.Scent.At(x, y)))
                glyph[x][y] = world.Scent.At(x, y);
        }
    }

    // Then the picture, row by row as it lies in memory, each cell at once:
    // its pixels are touched by nothing but its own fill and glyph, and the
    // pixel that a glyph's colour is taken from holds the cell's fill colour.
    FieldWriter out(picture);
    for (int y = 0; y < ArenaSize; ++y) {
        for (int x = 0; x < ArenaSize; ++x) {
            const TColor fill = color[x][y];
            const int g = GlyphIndexFor(glyph[x][y]);
            if (g == 0) {
                out.fillCell(x, y, fill);
            } else {
                const TColor ink = top[x][y] == Top::Ant ? Complement(fill) : scentLetterColor(fill);
                out.fillCellWithGlyph(x, y, fill, g, ink);
            }
        }
    }
}

}  // namespace colonyx
