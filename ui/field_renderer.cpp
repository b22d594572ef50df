#include "field_renderer.h"

#include <array>
#include <cstring>

#include "glyph_font.h"
#include "world.h"

namespace colonyx {

namespace {

constexpr int BytesPerPixel = 3;
constexpr int CellRowBytes = CellPixels * BytesPerPixel;
// The pixel of a cell that is read back to choose a contrasting mark colour.
constexpr int ProbeOffset = 5;

class FieldWriter {
public:
    explicit FieldWriter(QImage& picture)
        : picture_(picture), top_(picture.scanLine(0)), stride_(picture.bytesPerLine()) {}

    void fillCell(int cx, int cy, TColor color) {
        std::array<uchar, CellRowBytes> row;
        for (int i = 0; i < CellPixels; ++i) {
            row[i * BytesPerPixel + 0] = static_cast<uchar>(RedOf(color));
            row[i * BytesPerPixel + 1] = static_cast<uchar>(GreenOf(color));
            row[i * BytesPerPixel + 2] = static_cast<uchar>(BlueOf(color));
        }
        uchar* line = top_ + static_cast<qsizetype>(cy * CellPixels) * stride_ + cx * CellRowBytes;
        for (int r = 0; r < CellPixels; ++r, line += stride_) std::memcpy(line, row.data(), row.size());
    }

    TColor probe(int cx, int cy) const {
        const uchar* p = top_ + static_cast<qsizetype>(cy * CellPixels + ProbeOffset) * stride_ +
                         (cx * CellPixels + ProbeOffset) * BytesPerPixel;
        return MakeColor(p[0], p[1], p[2]);
    }

    void glyph(uint8_t ch, int cx, int cy, TColor color) {
        DrawGlyph(ch, cx * CellPixels, cy * CellPixels, picture_, color);
    }

private:
    QImage& picture_;
    uchar* top_;
    qsizetype stride_;
};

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

    for (int x = 0; x < ArenaSize; ++x) {
        for (int y = 0; y < ArenaSize; ++y) {
            if (!covered[x][y]) out.fillCell(x, y, world.GroundMap[x][y]->GetColor());
        }
    }

    if (world.Scent.MarkCount() == 0) return;
    for (int x = 0; x < ArenaSize; ++x) {
        for (int y = 0; y < ArenaSize; ++y) {
            const uint8_t scent = world.Scent.At(x, y);
            if (world.AntMap[x][y] != nullptr || !ScentMap::IsMark(scent)) continue;
            out.glyph(scent, x, y, ScaleColor(Complement(out.probe(x, y)), ScentLetterLevel));
        }
    }
}

}  // namespace colonyx
