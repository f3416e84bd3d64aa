// The graphics library's state and drawing operations on the one screen.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/screen/font.h"
#include "platform/screen/screen.h"
#include "platform/screen/text_watch.h"

namespace {

using platform::screen::the_screen;

// What the graphics library keeps between calls.
struct Settings {
    // Drawing colours stay within 0 to 15 because setcolor and setfillstyle mask them before
    // storing.
    int colour = 15;
    int fill_colour = 15;
    int font = DEFAULT_FONT;
    int text_size = 1;
    // The pen is kept relative to the viewport's corner, not to the screen; draw_text adds the
    // origin when text is drawn.
    int pen_x = 0;
    int pen_y = 0;
    // The viewport's top-left corner: every coordinate the program gives is
    // relative to it.
    int origin_x = 0;
    int origin_y = 0;
    // The area whose texts stay inside it; none while left > right.
    platform::screen::Rect text_area{0, 0, -1, -1};
};

Settings& settings() {
    static Settings s;
    return s;
}

// Null means nobody is watching. It stands outside Settings, so the reset in initgraph leaves it
// in place.
platform::screen::TextWatcher text_watcher = nullptr;

// Puts back the clip rectangle in force when it was made.
class KeptClip {
  public:
    explicit KeptClip(platform::screen::Screen& s) : screen_(s), kept_(s.clip) {}
    ~KeptClip() { screen_.clip = kept_; }
    KeptClip(const KeptClip&) = delete;
    KeptClip& operator=(const KeptClip&) = delete;

  private:
    platform::screen::Screen& screen_;
    platform::screen::Rect kept_;
};

// Takes viewport coordinates and returns what the font's draw returns, which outtext adds to the
// pen.
int draw_text(int x, int y, const char* text) {
    auto& s = settings();
    x += s.origin_x;
    y += s.origin_y;
    // The watcher gets screen coordinates and the whole text, before any clipping.
    if (text_watcher != nullptr)
        text_watcher(x, y, s.colour, text);
    auto& screen = the_screen();
    // Must be made before the clip is narrowed below: it copies the clip now and puts it back on
    // return, after the text is drawn.
    const KeptClip kept(screen);
    const auto& area = s.text_area;
    // Only the text's top row decides. With an area of rows 100 to 200, a text at y 99 is not
    // clipped to it even where it reaches into row 100.
    if (area.left <= area.right && y >= area.top && y <= area.bottom) {
        auto& c = screen.clip;
        // The intersection of both rectangles, so a text area can narrow the viewport's clip but
        // never widen it.
        c = {std::max(c.left, area.left), std::max(c.top, area.top), std::min(c.right, area.right),
             std::min(c.bottom, area.bottom)};
    }
    return platform::screen::font::draw(screen, s.font, s.text_size, x, y, text,
                                        static_cast<std::uint8_t>(s.colour));
}

void plot(int x, int y, int colour) {
    the_screen().set(x + settings().origin_x, y + settings().origin_y,
                     static_cast<std::uint8_t>(colour));
}

void draw_line(int x1, int y1, int x2, int y2) {
    const auto& s = settings();
    platform::screen::draw_line(the_screen(), x1 + s.origin_x, y1 + s.origin_y, x2 + s.origin_x,
                                y2 + s.origin_y, static_cast<std::uint8_t>(s.colour));
}

} // namespace

void initgraph(int* graphdriver, int* graphmode, const char*) {
    if (graphdriver != nullptr && *graphdriver == DETECT)
        *graphdriver = VGA;
    if (graphmode != nullptr)
        *graphmode = VGAHI;
    the_screen().reset();
    // Viewport origin, text area, pen, colours and text style all return to their defaults here,
    // so a second initgraph inherits none of them.
    settings() = Settings{};
    platform::backend().open_screen();
}

void closegraph() { platform::backend().close_screen(); }

void setrgbpalette(int colour, int red, int green, int blue) {
    auto& s = the_screen();
    // Masking wraps out-of-range values instead of limiting them: colour 16 sets register 0, and a
    // component of 64 becomes 0.
    s.palette[colour & 15] = {static_cast<std::uint8_t>(red & 63),
                              static_cast<std::uint8_t>(green & 63),
                              static_cast<std::uint8_t>(blue & 63)};
    ++s.generation;
}

void setbkcolor(int colour) {
    auto& s = the_screen();
    s.background = colour & 15;
    ++s.generation;
}

void setcolor(int colour) { settings().colour = colour & 15; }
int getcolor() { return settings().colour; }
void setfillstyle(int, int colour) { settings().fill_colour = colour & 15; }

void fillpoly(int numpoints, const int* polypoints) {
    if (numpoints < 1)
        return;
    const int n = numpoints;
    // The index wraps, so corner n is corner 0 again and the last edge closes the polygon without
    // the caller repeating its first corner.
    auto px = [&](int i) { return polypoints[2 * (i % n)]; };
    auto py = [&](int i) { return polypoints[2 * (i % n) + 1]; };
    int top = py(0), bottom = py(0);
    for (int i = 1; i < n; ++i) {
        top = std::min(top, py(i));
        bottom = std::max(bottom, py(i));
    }
    // The inside, row by row, by the crossings of each row's centre line.
    std::vector<double> crossings;
    const int fill = settings().fill_colour;
    for (int y = top; y <= bottom; ++y) {
        crossings.clear();
        for (int i = 0; i < n; ++i) {
            int y0 = py(i), y1 = py(i + 1);
            // An edge owns its upper end but not its lower one. Where edges from row 0 to 10 and
            // from 10 to 20 meet, row 10 counts only the second, so crossings stay paired.
            // Skipping level edges also avoids dividing by zero below.
            if (y0 == y1 || y < std::min(y0, y1) || y >= std::max(y0, y1))
                continue;
            double t = double(y - y0) / double(y1 - y0);
            // For an edge from (0, 0) to (10, 4), row 1 gives t = 0.25 and a crossing at x = 2.5.
            crossings.push_back(px(i) + t * (px(i + 1) - px(i)));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings alternate between entering and leaving the shape, so each pair bounds
        // one inside span, also in concave polygons.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Rounding goes inwards: crossings at 2.5 and 7.5 fill pixels 3 to 7.
            int from = static_cast<int>(std::ceil(crossings[k]));
            int to = static_cast<int>(std::floor(crossings[k + 1]));
            for (int x = from; x <= to; ++x)
                plot(x, y, fill);
        }
    }
    // The outline, so that edges and corners belong to the shape.
    for (int i = 0; i < n; ++i)
        draw_line(px(i), py(i), px(i + 1), py(i + 1));
}

void line(int x1, int y1, int x2, int y2) { draw_line(x1, y1, x2, y2); }

void setviewport(int left, int top, int right, int bottom, int clip) {
    auto& s = settings();
    s.origin_x = left;
    s.origin_y = top;
    s.pen_x = 0;
    s.pen_y = 0;
    platform::screen::Rect r;
    if (clip != 0) {
        // Only the clip is limited to the screen; the origin keeps the values given. A left of -10
        // clips from column 0, yet x = 10 still lands in column 0.
        r.left = std::max(left, 0);
        r.top = std::max(top, 0);
        r.right = std::min(right, platform::screen::width - 1);
        r.bottom = std::min(bottom, platform::screen::height - 1);
    }
    the_screen().clip = r;
}

void settextclip(int left, int top, int right, int bottom) {
    // Kept in screen coordinates, so a later setviewport does not move the area.
    settings().text_area = {left, top, right, bottom};
}

void putpixel(int x, int y, int colour) { plot(x, y, colour); }

void settextstyle(int font, int, int charsize) {
    settings().font = font;
    // Sizes outside 1 to 10 are limited: 0 becomes 1, and 12 becomes 10.
    settings().text_size = std::clamp(charsize, 1, 10);
}

void outtextxy(int x, int y, const char* textstring) { draw_text(x, y, textstring); }

void outtext(const char* textstring) {
    auto& s = settings();
    // Only x advances; the pen stays on its row, even after text that runs past the clip.
    s.pen_x += draw_text(s.pen_x, s.pen_y, textstring);
}

int textwidth(const char* textstring) {
    return platform::screen::font::width(settings().font, settings().text_size, textstring);
}

void moveto(int x, int y) {
    settings().pen_x = x;
    settings().pen_y = y;
}

int getx() { return settings().pen_x; }

int gety() { return settings().pen_y; }

// Holds a single watcher: a new one replaces the last, and null stops the calls.
void platform::screen::watch_text(TextWatcher watcher) { text_watcher = watcher; }
