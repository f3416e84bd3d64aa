// Text drawing: the 8x8 console font and the stroked Hershey faces, scaled to
// the metrics the screens are laid out for.
#include "platform/screen/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/screen/font_bitmap.h"
#include "platform/screen/font_tables.h"

namespace platform::screen::font {

namespace {

// The screen's size; font::width is the text measure.
constexpr int screen_width = platform::screen::width;
constexpr int screen_height = platform::screen::height;

// ---- 8x8 bitmap font ----------------------------------------------------

struct BitmapFont {
    std::array<std::uint8_t, 256 * 8> rows;

    BitmapFont() : rows(tables::console_8x8) {
        for (const BitmapGlyph& g : cp437_glyphs)
            std::copy(g.rows.begin(), g.rows.end(), rows.begin() + g.byte * 8);
    }
};

const BitmapFont& bitmap() {
    static const BitmapFont font;
    return font;
}

int draw_bitmap(Screen& s, int size, int x, int y, std::string_view text, std::uint8_t colour) {
    const int cell = 8 * size;
    long long cx = x;
    for (unsigned char byte : text) {
        // Cells wholly off the screen are skipped without looking at them.
        if (cx < screen_width && cx + cell > 0 && y < screen_height && y + cell > 0) {
            const std::uint8_t* rows = &bitmap().rows[byte * 8];
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (rows[r] & (0x80 >> c))
                        for (int dy = 0; dy < size; ++dy)
                            for (int dx = 0; dx < size; ++dx)
                                s.set(static_cast<int>(cx) + c * size + dx, y + r * size + dy,
                                      colour);
        }
        cx += cell;
    }
    return static_cast<int>(cx - x);
}

// ---- stroked fonts ------------------------------------------------------

struct StrokeMetrics {
    const tables::StrokeFont* face;
    // At size reference_size: the capitals' top below the text position and
    // their height, in pixels. Other sizes scale linearly.
    int reference_size;
    double cap_top;
    double cap_height;
    // Screens centre labels of the small font by the rule that a text of n
    // bytes is even_pitch * n pixels wide at the reference size. A text with
    // no small letter (a label, a team name, a date) is made that wide: its
    // glyphs are drawn narrower or wider, and what that cannot mend within
    // reason goes into the spacing. Texts with small letters keep the face's
    // own widths. 0 keeps them for every text.
    double even_pitch;
};

// How far a label's glyphs may be narrowed or widened, and the most that its
// letter spacing may change by, in half units (a pixel and a half at size
// 5), so that a text of only narrow or only wide letters stays readable.
constexpr double narrowest = 0.8, widest = 1.25;
constexpr double most_tracking = 8;

const StrokeMetrics small_metrics{&tables::small_face, 5, 4, 9, 7.6};
const StrokeMetrics sans_metrics{&tables::sans_face, 4, 9, 28, 0};
const StrokeMetrics triplex_metrics{&tables::triplex_face, 4, 9, 28, 0};
const StrokeMetrics gothic_metrics{&tables::gothic_face, 4, 9, 28, 0};

const StrokeMetrics* stroke_metrics(int font) {
    switch (font) {
    case small:
        return &small_metrics;
    case sans_serif:
        return &sans_metrics;
    case triplex:
        return &triplex_metrics;
    case gothic:
        return &gothic_metrics;
    default:
        return nullptr;
    }
}

bool small_letter(unsigned char byte) {
    // ü é â ä à å ç ê ë è ï î ì, æ, ô ö ò û ù ÿ, á í ó ú ñ
    return (byte >= 'a' && byte <= 'z') || (byte >= 0x81 && byte <= 0x8D) || byte == 0x91 ||
           (byte >= 0x93 && byte <= 0x98) || (byte >= 0xA0 && byte <= 0xA4);
}

// One text in one face at one size: design units (half units of the
// Hershey grid) to pixels, and the pen's moves.
struct StrokeLayout {
    const tables::StrokeFont& face;
    double scale;        // pixels per half unit
    double baseline;     // pixels below the text position
    double widen = 1;    // horizontal factor of every glyph
    double tracking = 0; // half units added to every advance

    StrokeLayout(const StrokeMetrics& m, int size, std::string_view text)
        : face(*m.face),
          scale(m.cap_height * size / m.reference_size / (face.baseline - face.cap_top)),
          baseline((m.cap_top + m.cap_height) * size / m.reference_size) {
        if (m.even_pitch <= 0 || text.empty() || std::any_of(text.begin(), text.end(), [](char c) {
                return small_letter(static_cast<unsigned char>(c));
            }))
            return;
        double own = 0;
        for (unsigned char byte : text)
            own += face.glyphs[byte].right - face.glyphs[byte].left;
        if (own <= 0)
            return;
        const double wanted = m.even_pitch * size / m.reference_size / scale * text.size();
        widen = std::clamp(wanted / own, narrowest, widest);
        tracking = std::clamp((wanted - own * widen) / text.size(), -most_tracking, most_tracking);
    }

    double own_width(const tables::Glyph& g) const { return (g.right - g.left) * widen; }
    // The pen's move over one glyph, in half units.
    double advance(const tables::Glyph& g) const { return own_width(g) + tracking; }
};

// A pixel coordinate, kept far enough from int's limits that the line
// drawing below cannot overflow.
int to_pixel(double v) { return static_cast<int>(std::floor(std::clamp(v, -1e6, 1e6) + 0.5)); }

int draw_stroked(Screen* s, const StrokeMetrics& m, int size, int x, int y, std::string_view text,
                 std::uint8_t colour) {
    const StrokeLayout layout(m, size, text);
    const double k = layout.scale;
    const double origin_y = y + layout.baseline - layout.face.baseline * k;
    double pen = 0; // half units
    for (unsigned char byte : text) {
        const auto& g = layout.face.glyphs[byte];
        const double advance = layout.advance(g);
        if (s != nullptr && g.count > 0) {
            // The glyph centred in its advance.
            const double kx = k * layout.widen;
            const double origin_x =
                x + (pen + (advance - layout.own_width(g)) / 2) * k - g.left * kx;
            const auto points = layout.face.points.subspan(g.first, g.count);
            for (std::size_t i = 0; i < points.size(); ++i) {
                const auto& p = points[i];
                if (p.x == tables::pen_up)
                    continue;
                const int px = to_pixel(origin_x + p.x * kx), py = to_pixel(origin_y + p.y * k);
                const bool stroke_starts = i == 0 || points[i - 1].x == tables::pen_up;
                const bool stroke_ends =
                    i + 1 == points.size() || points[i + 1].x == tables::pen_up;
                if (stroke_starts && stroke_ends) {
                    s->set(px, py, colour);
                } else if (!stroke_ends) {
                    const auto& q = points[i + 1];
                    draw_line(*s, px, py, to_pixel(origin_x + q.x * kx),
                              to_pixel(origin_y + q.y * k), colour);
                }
            }
        }
        pen += advance;
    }
    return to_pixel(pen * k);
}

} // namespace

int draw(Screen& s, int font, int size, int x, int y, std::string_view text, std::uint8_t colour) {
    size = std::clamp(size, 1, 10);
    if (const StrokeMetrics* m = stroke_metrics(font))
        return draw_stroked(&s, *m, size, x, y, text, colour);
    return draw_bitmap(s, size, x, y, text, colour);
}

int width(int font, int size, std::string_view text) {
    size = std::clamp(size, 1, 10);
    if (const StrokeMetrics* m = stroke_metrics(font))
        return draw_stroked(nullptr, *m, size, 0, 0, text, 0);
    return 8 * size * static_cast<int>(text.size());
}

} // namespace platform::screen::font
