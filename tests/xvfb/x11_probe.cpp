// What the window tests need from the X server that xdotool does not give:
//   x11_probe pixel WINDOW X Y    prints the colour at (X, Y) of the window
//                                 as "R G B" (0-255 each)
//   x11_probe close WINDOW        asks the window to close, as a window
//                                 manager's close button does
//   x11_probe cursor              prints "visible" or "hidden": whether the
//                                 system cursor shows any pixel
//   x11_probe png WINDOW FILE     saves the window's picture as a PNG
//   x11_probe keysyms NAME...     gives every named keysym that the keyboard
//                                 map lacks a key of its own, so that xdotool
//                                 types it on that key instead of changing
//                                 the map around each key press (which races
//                                 with the program reading the press)
//   x11_probe first-frame SINCE TIMEOUT_MS X Y "R G B" [X Y "R G B"]...
//                                 waits for the window titled Ravelo to show
//                                 every given colour at its screen pixel
//                                 (X, Y) of the 640x480 picture, looking
//                                 every millisecond; prints the window's id,
//                                 then the milliseconds from SINCE (seconds
//                                 since the epoch, as bash's EPOCHREALTIME
//                                 gives it) until the window was first
//                                 viewable and until it showed the colours
//   x11_probe same WINDOW PICTURE X0 Y0 X1 Y1
//                                 whether the window shows the region of a
//                                 640x480 picture (a shot of ravelo-script)
//                                 pixel for pixel at its whole scale; prints
//                                 how many screen pixels differ, exits 1 when
//                                 any do
// WINDOW is a window id, or "root" for the whole screen.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
struct ImageDestroyer {
    void operator()(XImage* i) const { XDestroyImage(i); }
};
using Image = std::unique_ptr<XImage, ImageDestroyer>;

int usage() {
    std::fprintf(stderr, "usage: x11_probe pixel WINDOW X Y | close WINDOW | cursor |"
                         " png WINDOW FILE | keysyms NAME... |\n"
                         "                 same WINDOW PICTURE.png X0 Y0 X1 Y1 |\n"
                         "                 first-frame SINCE TIMEOUT_MS X Y \"R G B\"...\n");
    return 2;
}

Window parse_window(Display* d, const std::string& s) {
    if (s == "root")
        return DefaultRootWindow(d);
    return static_cast<Window>(std::strtoul(s.c_str(), nullptr, 0));
}

// One colour component of a pixel, as 0-255, from the visual's mask.
unsigned component(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / max);
}

struct Rgb {
    unsigned r, g, b;
};

Rgb colour_at(const XImage& image, int x, int y) {
    unsigned long p = XGetPixel(const_cast<XImage*>(&image), x, y);
    return {component(p, image.red_mask), component(p, image.green_mask),
            component(p, image.blue_mask)};
}

Image grab(Display* d, Window w, int x, int y, unsigned width, unsigned height) {
    return Image(XGetImage(d, w, x, y, width, height, AllPlanes, ZPixmap));
}

int pixel(Display* d, Window w, int x, int y) {
    Image image = grab(d, w, x, y, 1, 1);
    if (!image) {
        std::fprintf(stderr, "x11_probe: cannot read pixel (%d, %d)\n", x, y);
        return 1;
    }
    Rgb c = colour_at(*image, 0, 0);
    std::printf("%u %u %u\n", c.r, c.g, c.b);
    return 0;
}

int close(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(d, w, False, NoEventMask, &e)) {
        std::fprintf(stderr, "x11_probe: cannot send the close request\n");
        return 1;
    }
    XSync(d, False);
    return 0;
}

int cursor(Display* d) {
    int event_base = 0, error_base = 0;
    if (!XFixesQueryExtension(d, &event_base, &error_base)) {
        std::fprintf(stderr, "x11_probe: the X server has no XFIXES\n");
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (!image) {
        std::fprintf(stderr, "x11_probe: cannot read the cursor\n");
        return 1;
    }
    bool visible = false;
    for (int i = 0; i < image->width * image->height; ++i)
        if ((image->pixels[i] >> 24) != 0)
            visible = true;
    XFree(image);
    std::printf("%s\n", visible ? "visible" : "hidden");
    return 0;
}

int png(Display* d, Window w, const char* file) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a))
        return 1;
    Image image = grab(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
    if (!image)
        return 1;
    std::FILE* out = std::fopen(file, "wb");
    if (!out) {
        std::fprintf(stderr, "x11_probe: cannot write %s\n", file);
        return 1;
    }
    std::vector<png_byte> row(static_cast<std::size_t>(a.width) * 3);
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        std::fclose(out);
        return 1;
    }
    png_init_io(p, out);
    png_set_IHDR(p, info, static_cast<png_uint_32>(a.width), static_cast<png_uint_32>(a.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            Rgb c = colour_at(*image, x, y);
            row[x * 3] = static_cast<png_byte>(c.r);
            row[x * 3 + 1] = static_cast<png_byte>(c.g);
            row[x * 3 + 2] = static_cast<png_byte>(c.b);
        }
        png_write_row(p, row.data());
    }
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return std::fclose(out) == 0 ? 0 : 1;
}

int keysyms(Display* d, char** names, int count) {
    int low = 0, high = 0;
    XDisplayKeycodes(d, &low, &high);
    int per_code = 0;
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(low), high - low + 1, &per_code);
    if (!map)
        return 1;
    const auto unused = [&](int code) {
        for (int i = 0; i < per_code; ++i)
            if (map[(code - low) * per_code + i] != NoSymbol)
                return false;
        return true;
    };
    int status = 0;
    int code = high;
    for (int n = 0; n < count; ++n) {
        const KeySym sym = XStringToKeysym(names[n]);
        if (sym == NoSymbol) {
            std::fprintf(stderr, "x11_probe: no keysym %s\n", names[n]);
            status = 1;
            continue;
        }
        if (XKeysymToKeycode(d, sym) != 0)
            continue;
        while (code >= low && !unused(code))
            --code;
        if (code < low) {
            std::fprintf(stderr, "x11_probe: no free key for %s\n", names[n]);
            status = 1;
            break;
        }
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(d, code, 2, both, 1);
        --code;
    }
    XFree(map);
    XSync(d, False);
    return status;
}

// The first window below `w` titled `name`, or 0. Under a window manager
// the program's window is a child of the manager's frame, not of the root.
Window find_named(Display* d, Window w, const char* name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        const bool match = std::strcmp(title, name) == 0;
        XFree(title);
        if (match)
            return w;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i)
        found = find_named(d, children[i], name);
    if (children)
        XFree(children);
    return found;
}

struct Expected {
    int x, y;
    Rgb colour;
};

// A moment given as "SECONDS.MICROSECONDS" (the separator may be a comma,
// as bash writes it under some locales).
std::optional<std::chrono::system_clock::time_point> parse_moment(const char* s) {
    char* end = nullptr;
    const long long seconds = std::strtoll(s, &end, 10);
    if (end == s)
        return std::nullopt;
    long long micros = 0;
    if (*end == '.' || *end == ',') {
        const char* digits = end + 1;
        micros = std::strtoll(digits, &end, 10);
        for (auto n = end - digits; n < 6; ++n)
            micros *= 10;
    }
    if (*end != '\0')
        return std::nullopt;
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds) +
                                                 std::chrono::microseconds(micros));
}

// Whether the window shows every expected colour, the picture filling it at
// a whole multiple of 640x480 from its top-left corner, as the window opens.
bool shows(Display* d, Window w, const XWindowAttributes& a, const std::vector<Expected>& want) {
    const int factor = std::max(1, a.width / 640);
    for (const Expected& e : want) {
        Image image = grab(d, w, e.x * factor + factor / 2, e.y * factor + factor / 2, 1, 1);
        if (!image)
            return false;
        const Rgb c = colour_at(*image, 0, 0);
        if (c.r != e.colour.r || c.g != e.colour.g || c.b != e.colour.b)
            return false;
    }
    return true;
}

int first_frame(Display* d, const char* since_text, int timeout_ms, std::vector<Expected> want) {
    using clock = std::chrono::system_clock;
    const auto since = parse_moment(since_text);
    if (!since)
        return usage();
    // The window can go away or change between two requests; a failed
    // request is only a look that found nothing.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const auto ms_since = [&](clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - *since).count();
    };
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    Window w = 0;
    std::optional<double> viewable_ms;
    while (clock::now() < deadline) {
        if (w == 0)
            w = find_named(d, DefaultRootWindow(d), "Ravelo");
        XWindowAttributes a{};
        // SDL makes a new window when a renderer needs one of another kind.
        if (w != 0 && !XGetWindowAttributes(d, w, &a))
            w = 0;
        if (w != 0 && a.map_state == IsViewable) {
            const auto now = clock::now();
            if (!viewable_ms)
                viewable_ms = ms_since(now);
            if (shows(d, w, a, want)) {
                std::printf("0x%lx %.1f %.1f\n", w, *viewable_ms, ms_since(now));
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::fprintf(stderr, "x11_probe: no window titled Ravelo showed the colours within %d ms\n",
                 timeout_ms);
    return 1;
}

// Whether the window shows the region x0..x1, y0..y1 (corners included) of
// a 640x480 picture, each screen pixel at the middle of its square at the
// window's whole scale; prints how many differ.
int same(Display* d, Window w, const char* file, int x0, int y0, int x1, int y1) {
    png_image picture{};
    picture.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> rgb;
    if (!png_image_begin_read_from_file(&picture, file)) {
        std::fprintf(stderr, "x11_probe: cannot read %s\n", file);
        return 2;
    }
    picture.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(picture));
    if (picture.width != 640 || picture.height != 480 ||
        !png_image_finish_read(&picture, nullptr, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "x11_probe: %s is not a 640x480 picture\n", file);
        return 2;
    }
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.width < 640)
        return 2;
    const int factor = a.width / 640;
    Image image = grab(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
    if (!image)
        return 2;
    int differing = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Rgb c = colour_at(*image, x * factor + factor / 2, y * factor + factor / 2);
            const unsigned char* p = &rgb[3 * (y * 640 + x)];
            differing += c.r != p[0] || c.g != p[1] || c.b != p[2];
        }
    std::printf("%d\n", differing);
    return differing == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    std::unique_ptr<Display, DisplayCloser> d(XOpenDisplay(nullptr));
    if (!d) {
        std::fprintf(stderr, "x11_probe: cannot open the display\n");
        return 1;
    }
    const std::string verb = argv[1];
    if (verb == "pixel" && argc == 5)
        return pixel(d.get(), parse_window(d.get(), argv[2]), std::atoi(argv[3]),
                     std::atoi(argv[4]));
    if (verb == "close" && argc == 3)
        return close(d.get(), parse_window(d.get(), argv[2]));
    if (verb == "cursor" && argc == 2)
        return cursor(d.get());
    if (verb == "png" && argc == 4)
        return png(d.get(), parse_window(d.get(), argv[2]), argv[3]);
    if (verb == "same" && argc == 8)
        return same(d.get(), parse_window(d.get(), argv[2]), argv[3], std::atoi(argv[4]),
                    std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]));
    if (verb == "keysyms" && argc >= 3)
        return keysyms(d.get(), argv + 2, argc - 2);
    if (verb == "first-frame" && argc >= 7 && (argc - 4) % 3 == 0) {
        std::vector<Expected> want;
        for (int i = 4; i < argc; i += 3) {
            Expected e{std::atoi(argv[i]), std::atoi(argv[i + 1]), {}};
            if (std::sscanf(argv[i + 2], "%u %u %u", &e.colour.r, &e.colour.g, &e.colour.b) != 3)
                return usage();
            want.push_back(e);
        }
        return first_frame(d.get(), argv[2], std::atoi(argv[3]), std::move(want));
    }
    return usage();
}
