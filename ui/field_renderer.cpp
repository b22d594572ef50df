#include "field_renderer.h"

#include <array>
#include <bit>
#include <cstring>

#include "glyph_font.h"
#include "world.h"

namespace colonyx {

namespace {

static_assert(std::endian::native == std::endian::little, "cell rows are written as little-endian words");

constexpr int BytesPerPixel = 3;
constexpr int CellRowBytes = CellPixels * BytesPerPixel;
// The pixel of a cell that is read back to choose a contrasting mark colour.
constexpr int ProbeOffset = 5;

class FieldWriter {
public:
    explicit FieldWriter(QImage& picture) : top_(picture.scanLine(0)), stride_(picture.bytesPerLine()) {}

    void fillCell(int cx, int cy, TColor color) {
        // One row of the cell is eight r, g, b triples: 24 bytes written as
        // three words built in registers (a row built in memory and copied
        // would stall on store forwarding).
        const uint64_t c = color & 0xFFFFFFu;
        const uint64_t w0 = c | (c << 24) | (c << 48);
        const uint64_t w1 = (c >> 16) | (c << 8) | (c << 32) | (c << 56);
        const uint64_t w2 = (c >> 8) | (c << 16) | (c << 40);
        uchar* line = top_ + static_cast<qsizetype>(cy * CellPixels) * stride_ + cx * CellRowBytes;
        for (int r = 0; r < CellPixels; ++r, line += stride_) {
            std::memcpy(line, &w0, 8);
            std::memcpy(line + 8, &w1, 8);
            std::memcpy(line + 16, &w2, 8);
        }
    }

    TColor probe(int cx, int cy) const {
        const uchar* p = top_ + static_cast<qsizetype>(cy * CellPixels + ProbeOffset) * stride_ +
                         (cx * CellPixels + ProbeOffset) * BytesPerPixel;
        return MakeColor(p[0], p[1], p[2]);
    }

    // DrawGlyph for a glyph that lies inside its cell, without the checks.
    void glyph(uint8_t ch, int cx, int cy, TColor color) {
        const int g = GlyphIndexFor(ch);
        if (g != 0) PaintGlyphRgb888(g, cx * CellPixels, cy * CellPixels, top_, stride_, color);
    }

private:
    uchar* top_;
    qsizetype stride_;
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
    FieldWriter out(picture);
    Layer<bool> covered{};

    for (int x = 0; x < ArenaSize; ++x) {
        for (int y = 0; y < ArenaSize; ++y) {
            TAnt* ant = world.AntMap[x][y];
            if (ant == nullptr) continue;
            out.fillCell(x, y, ant->GetColor());
            const auto mark = static_cast<uint8_t>(HeadingGlyphBase + ant->FHeading);  // modulo 256
            out.glyph(mark, x, y, Complement(out.probe(x, y)));
            covered[x][y] = true;
        }
    }

    for (int i = 0; i < world.EggList.Count(); ++i) {
        TEgg* egg = world.EggList[i];
        const int x = egg->FPos.x;
        const int y = egg->FPos.y;
        if (covered[x][y]) continue;
        out.fillCell(x, y, egg->GetColor());
        covered[x][y] = true;
    }

    // Ground and scent draw nothing at random, so these passes may go row by
    // row, the order in which the picture lies in memory.
    GroundColors ground;
    for (int y = 0; y < ArenaSize; ++y) {
        for (int x = 0; x < ArenaSize; ++x) {
            if (!covered[x][y]) out.fillCell(x, y, ground.of(*world.GroundMap[x][y]));
        }
    }

    if (world.Scent.MarkCount() == 0) return;
    for (int y = 0; y < ArenaSize; ++y) {
        for (int x = 0; x < ArenaSize; ++x) {
            const uint8_t scent = world.Scent.At(x, y);
            if (world.AntMap[x][y] != nullptr || !ScentMap::IsMark(scent)) continue;
            out.glyph(scent, x, y, scentLetterColor(out.probe(x, y)));
        }
    }
}

}  // namespace colonyx
