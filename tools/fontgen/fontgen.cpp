// Writes the font tables that are compiled into the program: the 8x8 console
// font from a PSF1 file (gzip-compressed) and stroked faces from Hershey .jhf
// files, with the code page 437 accented letters composed from their base
// letters.
//
//   fontgen OUT.cpp CONSOLE.psf.gz NAME=FACE.jhf[:large]...
//
// Each NAME becomes the table NAME_face declared in
// platform/screen/font_tables.h; ":large" marks a face that is drawn large,
// whose accents are made to match.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace {

// A point in half units of the design grid.
struct Point {
    int x, y;
};
using Stroke = std::vector<Point>;

struct Glyph {
    int left = 0, right = 0; // half units
    std::vector<Stroke> strokes;
    bool present = false;

    int ink_left() const {
        return -extreme([](const Point& p) { return -p.x; }, -left);
    }
    int ink_right() const {
        return extreme([](const Point& p) { return p.x; }, right);
    }
    int ink_top() const {
        return -extreme([](const Point& p) { return -p.y; }, 0);
    }
    int ink_bottom() const {
        return extreme([](const Point& p) { return p.y; }, 0);
    }

  private:
    // The largest key over all points, or the fallback for a glyph with none.
    template <class F> int extreme(F key, int fallback) const {
        std::optional<int> best;
        for (const Stroke& s : strokes)
            for (const Point& p : s)
                best = best ? std::max(*best, key(p)) : key(p);
        return best.value_or(fallback);
    }
};

std::runtime_error fail(const std::string& what) { return std::runtime_error(what); }

std::vector<unsigned char> read_gzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr)
        throw fail("cannot open " + path);
    std::vector<unsigned char> data;
    unsigned char chunk[65536];
    for (;;) {
        int n = gzread(f, chunk, sizeof chunk);
        if (n < 0) {
            gzclose(f);
            throw fail("cannot decompress " + path);
        }
        if (n == 0)
            break;
        data.insert(data.end(), chunk, chunk + n);
    }
    gzclose(f);
    return data;
}

// PSF1: magic 36 04, mode, bytes per glyph; then the glyphs.
std::vector<unsigned char> read_psf_8x8(const std::string& path) {
    auto data = read_gzip(path);
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04)
        throw fail(path + " is not a PSF1 font");
    if (data[3] != 8)
        throw fail(path + " does not have 8 rows a glyph");
    if (data.size() < 4 + 256 * 8)
        throw fail(path + " has fewer than 256 glyphs");
    return {data.begin() + 4, data.begin() + 4 + 256 * 8};
}

// A Hershey .jhf file: one glyph a record, "NNNNNCCC" (id, number of
// coordinate pairs), then the pairs as letters offset from 'R', the first
// pair being the left and right side and " R" lifting the pen. A record may
// run over several lines. The records stand for ASCII 32 to 127 in order.
std::vector<Glyph> read_jhf(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw fail("cannot open " + path);
    std::vector<Glyph> glyphs;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(' ') == std::string::npos)
            continue;
        if (line.size() < 10)
            throw fail(path + ": short record");
        const int pairs = std::stoi(line.substr(5, 3));
        std::string body = line.substr(8);
        while (static_cast<int>(body.size()) < 2 * pairs) {
            std::string more;
            if (!std::getline(in, more))
                throw fail(path + ": record cut short");
            if (!more.empty() && more.back() == '\r')
                more.pop_back();
            body += more;
        }
        Glyph g;
        g.present = true;
        g.left = 2 * (body[0] - 'R');
        g.right = 2 * (body[1] - 'R');
        Stroke stroke;
        for (int i = 1; i < pairs; ++i) {
            char cx = body[2 * i], cy = body[2 * i + 1];
            if (cx == ' ' && cy == 'R') {
                if (!stroke.empty())
                    g.strokes.push_back(std::move(stroke));
                stroke.clear();
                continue;
            }
            stroke.push_back({2 * (cx - 'R'), 2 * (cy - 'R')});
        }
        if (!stroke.empty())
            g.strokes.push_back(std::move(stroke));
        glyphs.push_back(std::move(g));
    }
    if (glyphs.size() < 95)
        throw fail(path + ": fewer than the 95 printable ASCII glyphs");
    return glyphs;
}

enum class Accent { diaeresis, ring, acute, grave, circumflex, tilde, cedilla };

struct Composition {
    char32_t letter;
    char base;
    Accent accent;
};

// The accented Latin letters of code page 437 that are a base letter and one
// mark; the i's lose their dot under the mark.
constexpr Composition compositions[] = {
    {U'Ä', 'A', Accent::diaeresis},  {U'Ö', 'O', Accent::diaeresis},
    {U'Ü', 'U', Accent::diaeresis},  {U'ä', 'a', Accent::diaeresis},
    {U'ö', 'o', Accent::diaeresis},  {U'ü', 'u', Accent::diaeresis},
    {U'ë', 'e', Accent::diaeresis},  {U'ï', 'i', Accent::diaeresis},
    {U'ÿ', 'y', Accent::diaeresis},  {U'Å', 'A', Accent::ring},
    {U'å', 'a', Accent::ring},       {U'É', 'E', Accent::acute},
    {U'é', 'e', Accent::acute},      {U'á', 'a', Accent::acute},
    {U'í', 'i', Accent::acute},      {U'ó', 'o', Accent::acute},
    {U'ú', 'u', Accent::acute},      {U'à', 'a', Accent::grave},
    {U'è', 'e', Accent::grave},      {U'ì', 'i', Accent::grave},
    {U'ò', 'o', Accent::grave},      {U'ù', 'u', Accent::grave},
    {U'â', 'a', Accent::circumflex}, {U'ê', 'e', Accent::circumflex},
    {U'î', 'i', Accent::circumflex}, {U'ô', 'o', Accent::circumflex},
    {U'û', 'u', Accent::circumflex}, {U'ñ', 'n', Accent::tilde},
    {U'Ñ', 'N', Accent::tilde},      {U'Ç', 'C', Accent::cedilla},
    {U'ç', 'c', Accent::cedilla},
};

// A mark drawn around (cx, cy), all in half units.
Stroke diamond(int cx, int cy, int r) {
    if (r == 0)
        return {{cx, cy}};
    return {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}, {cx, cy - r}};
}

Stroke ring(int cx, int cy, int r) {
    Stroke s;
    for (int i = 0; i <= 8; ++i) {
        double a = i * 3.14159265358979 / 4;
        s.push_back({cx + static_cast<int>(std::lround(r * std::cos(a))),
                     cy + static_cast<int>(std::lround(r * std::sin(a)))});
    }
    return s;
}

struct FaceMetrics {
    int cap_top, baseline, x_top;
};

// Where the marks go, in half units above the top of the letter (the
// capitals' top or the x-height), and their size.
struct MarkStyle {
    int cap_low, cap_high, cap_dot, cap_ring; // over capitals
    int low, high, dot, ring;                 // over small letters
    int cap_dot_radius, dot_radius, ring_radius;
};

// For a face drawn small (7 to 9-pixel capitals): a capital has little room
// below the top of the line, so its marks sit 2.5 to 5.5 units above it and
// its dots are single points; a small letter's marks sit 4 to 8 units above
// its x-height. At sizes 4 and 5 a dot then stays a pixel clear of its
// letter.
constexpr MarkStyle fine_marks{5, 11, 11, 8, 8, 16, 9, 11, 0, 1, 3};
// For a face drawn large, where a pixel is more than a unit: bigger marks
// closer to the letter.
constexpr MarkStyle large_marks{4, 12, 7, 9, 5, 14, 8, 10, 2, 2, 5};

Glyph compose(const Glyph& base, Accent accent, bool capital, const FaceMetrics& m,
              const MarkStyle& style) {
    Glyph g = base;
    if (base.strokes.empty())
        return g;
    // A dotless base: strokes wholly above the x-height go.
    if (!capital)
        std::erase_if(g.strokes, [&](const Stroke& s) {
            return std::all_of(s.begin(), s.end(), [&](const Point& p) { return p.y < m.x_top; });
        });
    const int cx = (g.ink_left() + g.ink_right()) / 2;
    const int ink_width = g.ink_right() - g.ink_left();
    const int top = capital ? m.cap_top : m.x_top;
    const int low = top - (capital ? style.cap_low : style.low);
    const int high = top - (capital ? style.cap_high : style.high);
    const int mid = top - (capital ? style.cap_dot : style.dot);
    const int ring_mid = top - (capital ? style.cap_ring : style.ring);
    switch (accent) {
    case Accent::diaeresis: {
        const int d = std::clamp(ink_width / 3, 7, 12);
        const int r = capital ? style.cap_dot_radius : style.dot_radius;
        g.strokes.push_back(diamond(cx - d, mid, r));
        g.strokes.push_back(diamond(cx + d, mid, r));
        break;
    }
    case Accent::ring:
        g.strokes.push_back(ring(cx, ring_mid, style.ring_radius));
        break;
    case Accent::acute:
        g.strokes.push_back({{cx - 3, low}, {cx + 3, high}});
        break;
    case Accent::grave:
        g.strokes.push_back({{cx - 3, high}, {cx + 3, low}});
        break;
    case Accent::circumflex:
        g.strokes.push_back({{cx - 5, low}, {cx, high}, {cx + 5, low}});
        break;
    case Accent::tilde:
        g.strokes.push_back({{cx - 6, low}, {cx - 3, high + 1}, {cx + 3, low - 1}, {cx + 6, high}});
        break;
    case Accent::cedilla: {
        const int b = m.baseline;
        g.strokes.push_back(
            {{cx, b}, {cx, b + 4}, {cx + 3, b + 5}, {cx + 3, b + 7}, {cx, b + 8}, {cx - 3, b + 8}});
        break;
    }
    }
    return g;
}

// A stroke given in whole design units.
Stroke units(std::initializer_list<std::pair<double, double>> points) {
    Stroke s;
    for (auto [x, y] : points)
        s.push_back({static_cast<int>(std::lround(2 * x)), static_cast<int>(std::lround(2 * y))});
    return s;
}

// The base glyph's strokes scaled by f and moved by (dx, dy), in half units.
std::vector<Stroke> transformed(const Glyph& g, double f, int dx, int dy) {
    std::vector<Stroke> out;
    for (const Stroke& s : g.strokes) {
        Stroke t;
        for (const Point& p : s)
            t.push_back({static_cast<int>(std::lround(p.x * f)) + dx,
                         static_cast<int>(std::lround(p.y * f)) + dy});
        out.push_back(std::move(t));
    }
    return out;
}

struct Face {
    std::string name;
    std::array<Glyph, 256> glyphs;
    FaceMetrics metrics;
};

// The symbols that can be typed besides letters and digits (£ § ½), and
// ¢ ¥ °, drawn on the Hershey grid (capitals from -12 to the baseline at 9).
void add_symbols(Face& face) {
    auto set = [&](unsigned char byte, int left, int right, std::vector<Stroke> strokes) {
        Glyph g;
        g.present = true;
        g.left = 2 * left;
        g.right = 2 * right;
        g.strokes = std::move(strokes);
        face.glyphs[byte] = std::move(g);
    };
    auto byte_of = [](char32_t letter) {
        auto byte = platform::cp437::from_unicode(letter);
        if (!byte)
            throw fail("no code page 437 byte for a symbol");
        return *byte;
    };
    set(byte_of(U'£'), -9, 9,
        {units({{5, -9},
                {4, -11},
                {2, -12},
                {0, -12},
                {-2, -11},
                {-3, -9},
                {-3, 5},
                {-4, 7},
                {-6, 9},
                {6, 9}}),
         units({{-6, -2}, {2, -2}})});
    set(byte_of(U'§'), -8, 8,
        {units({{4, -10},
                {2, -12},
                {-1, -12},
                {-3, -11},
                {-3, -8},
                {-1, -6},
                {3, -4},
                {4, -2},
                {3, 0},
                {1, 1}}),
         units({{-3, 7},
                {-1, 9},
                {2, 9},
                {4, 8},
                {4, 5},
                {2, 3},
                {-2, 1},
                {-3, -1},
                {-2, -3},
                {0, -4}})});
    {
        // ½: a half-size 1 over a half-size 2, with a slash between.
        // The 1 keeps its top at the capitals' top, the 2 its foot on the
        // baseline.
        const auto& m = face.metrics;
        auto one = transformed(face.glyphs['1'], 0.5, -10, m.cap_top - m.cap_top / 2);
        auto two = transformed(face.glyphs['2'], 0.5, 10, m.baseline - m.baseline / 2);
        std::vector<Stroke> strokes = std::move(one);
        strokes.insert(strokes.end(), two.begin(), two.end());
        strokes.push_back(units({{5, -12}, {-5, 9}}));
        set(byte_of(U'½'), -12, 12, std::move(strokes));
    }
    {
        Glyph c = face.glyphs['c'];
        const int cx = (c.ink_left() + c.ink_right()) / 2;
        c.strokes.push_back({{cx, face.metrics.x_top - 4}, {cx, face.metrics.baseline + 4}});
        face.glyphs[byte_of(U'¢')] = std::move(c);
    }
    {
        Glyph y = face.glyphs['Y'];
        y.strokes.push_back(units({{-5, 1}, {5, 1}}));
        y.strokes.push_back(units({{-5, 5}, {5, 5}}));
        face.glyphs[byte_of(U'¥')] = std::move(y);
    }
    set(byte_of(U'°'), -5, 5, {ring(0, -18, 5)});
}

// The Hershey faces draw the dots of . , : ; ! ? as diamonds two units
// across, and the full stop's and the comma's sit three units above the
// baseline: at the small sizes the screens use, a full stop then reads as a
// raised dash ("7.3.1996" as "7-3-1996"). Each dot becomes a filled square
// three units across; the lowest dot of a glyph stands on the baseline, with
// a comma's tail hanging below it, and a colon's upper dot hangs from the
// x-height. Faces whose dots are larger keep them.
void mend_dots(Face& face) {
    constexpr int dot = 6; // half units
    const auto& m = face.metrics;
    auto by_x = [](const Point& a, const Point& b) { return a.x < b.x; };
    auto by_y = [](const Point& a, const Point& b) { return a.y < b.y; };
    auto is_dot = [&](const Stroke& s) {
        auto [lx, hx] = std::minmax_element(s.begin(), s.end(), by_x);
        auto [ly, hy] = std::minmax_element(s.begin(), s.end(), by_y);
        return !s.empty() && hx->x - lx->x <= 4 && hy->y - ly->y <= 4;
    };
    auto square = [](std::vector<Stroke>& out, int cx, int top) {
        for (int y = top; y <= top + dot; y += 2)
            out.push_back({{cx - dot / 2, y}, {cx + dot / 2, y}});
    };
    for (unsigned char byte : std::string_view(".,:;!?")) {
        Glyph& g = face.glyphs[byte];
        const bool comma = byte == ',' || byte == ';';
        // The comma's stroke runs from its dot down into its tail: the one
        // that reaches lowest.
        auto lowest = std::max_element(g.strokes.begin(), g.strokes.end(),
                                       [&](const Stroke& a, const Stroke& b) {
                                           return std::max_element(a.begin(), a.end(), by_y)->y <
                                                  std::max_element(b.begin(), b.end(), by_y)->y;
                                       });
        std::vector<int> upper_dots;
        std::optional<int> base_dot;
        std::vector<Stroke> kept;
        for (auto it = g.strokes.begin(); it != g.strokes.end(); ++it) {
            const int top = std::min_element(it->begin(), it->end(), by_y)->y;
            int lo = 1000, hi = -1000;
            for (const Point& p : *it)
                if (p.y <= top + 4) {
                    lo = std::min(lo, p.x);
                    hi = std::max(hi, p.x);
                }
            const int cx = (lo + hi) / 2;
            if (comma && it == lowest && hi - lo <= 4)
                base_dot = cx;
            else if (is_dot(*it))
                upper_dots.push_back(cx);
            else
                kept.push_back(std::move(*it));
        }
        if (!base_dot && upper_dots.empty())
            continue;
        if (!base_dot) {
            // The dots come top first in these glyphs; the last one is the
            // lowest.
            base_dot = upper_dots.back();
            upper_dots.pop_back();
        }
        g.strokes = std::move(kept);
        for (int cx : upper_dots)
            square(g.strokes, cx, m.x_top);
        square(g.strokes, *base_dot, m.baseline - dot);
        if (comma)
            g.strokes.push_back({{*base_dot + dot / 2, m.baseline},
                                 {*base_dot + dot / 2, m.baseline + 3},
                                 {*base_dot - dot / 2, m.baseline + 8}});
    }
}

Face build_face(const std::string& name, const std::string& path, const MarkStyle& marks) {
    const auto ascii = read_jhf(path);
    Face face;
    face.name = name;
    for (int c = 32; c <= 126; ++c)
        face.glyphs[c] = ascii[c - 32];
    const Glyph& h = face.glyphs['H'];
    face.metrics = {h.ink_top(), h.ink_bottom(), face.glyphs['x'].ink_top()};
    for (const Composition& comp : compositions) {
        auto byte = platform::cp437::from_unicode(comp.letter);
        if (!byte)
            throw fail("no code page 437 byte for a composed letter");
        const bool capital = comp.base >= 'A' && comp.base <= 'Z';
        face.glyphs[*byte] = compose(face.glyphs[static_cast<unsigned char>(comp.base)],
                                     comp.accent, capital, face.metrics, marks);
    }
    mend_dots(face);
    add_symbols(face);
    // Bytes with no glyph draw nothing and move the pen as far as an 'n'.
    const Glyph& n = face.glyphs['n'];
    for (Glyph& g : face.glyphs)
        if (!g.present) {
            g.left = n.left;
            g.right = n.right;
        }
    return face;
}

void write_face(std::ostream& out, const Face& face) {
    out << "const Point " << face.name << "_points[] = {\n";
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t next = 0;
    for (const Glyph& g : face.glyphs) {
        const std::size_t first = next;
        bool any = false;
        for (const Stroke& s : g.strokes) {
            if (any) {
                out << "{pen_up, 0},";
                ++next;
            }
            for (const Point& p : s) {
                if (p.x < -127 || p.x > 127 || p.y < -128 || p.y > 127)
                    throw fail("a glyph point out of range");
                out << '{' << p.x << ',' << p.y << "},";
                ++next;
            }
            any = true;
        }
        if (any)
            out << '\n';
        ranges.emplace_back(first, next - first);
    }
    if (next == 0)
        out << "{pen_up, 0}";
    out << "};\n\n";
    out << "const std::array<Glyph, 256> " << face.name << "_glyphs = {{\n";
    for (std::size_t i = 0; i < face.glyphs.size(); ++i)
        out << "    {" << face.glyphs[i].left << ", " << face.glyphs[i].right << ", "
            << ranges[i].first << ", " << ranges[i].second << "},\n";
    out << "}};\n\n";
    out << "const StrokeFont " << face.name << "_face{" << face.name << "_glyphs, " << face.name
        << "_points, " << face.metrics.cap_top << ", " << face.metrics.baseline << "};\n\n";
}

// After a face's file: the face is drawn large, with large_marks.
constexpr std::string_view large_suffix = ":large";

int run(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fontgen OUT.cpp CONSOLE.psf.gz NAME=FACE.jhf[:large]...\n";
        return 2;
    }
    const std::string out_path = argv[1];
    const auto console = read_psf_8x8(argv[2]);
    std::vector<Face> faces;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        auto eq = arg.find('=');
        if (eq == std::string::npos)
            throw fail("expected NAME=FILE, got " + arg);
        std::string file = arg.substr(eq + 1);
        const MarkStyle* marks = &fine_marks;
        if (file.ends_with(large_suffix)) {
            file.resize(file.size() - large_suffix.size());
            marks = &large_marks;
        }
        faces.push_back(build_face(arg.substr(0, eq), file, *marks));
    }

    std::ostringstream out;
    out << "// Generated by tools/fontgen from " << argv[2];
    for (int i = 3; i < argc; ++i)
        out << ", " << argv[i];
    out << ". Do not edit.\n";
    out << "#include \"platform/screen/font_tables.h\"\n\n";
    out << "namespace platform::screen::font::tables {\n\n";
    out << "const std::array<std::uint8_t, 256 * 8> console_8x8 = {\n";
    for (std::size_t i = 0; i < console.size(); ++i)
        out << static_cast<int>(console[i]) << (i % 16 == 15 ? ",\n" : ",");
    out << "};\n\n";
    for (const Face& f : faces)
        write_face(out, f);
    out << "} // namespace platform::screen::font::tables\n";

    // Written under a temporary name and renamed, so that an interrupted run
    // leaves no half table that the next build would take as up to date.
    const std::string tmp = out_path + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << out.str();
        file.close();
        if (!file)
            throw fail("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), out_path.c_str()) != 0)
        throw fail("cannot rename " + tmp + " to " + out_path);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "fontgen: " << e.what() << '\n';
        return 1;
    }
}
