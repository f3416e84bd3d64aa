// What the window tests need from the X server that xdotool does not give:
//   x11_probe pixel WINDOW X Y    prints the colour at (X, Y) of the window
//                                 as "R G B" (0-255 each)
//   x11_probe close WINDOW        asks the window to close, as a window
//                                 manager's close button does
//   x11_probe cursor              prints "visible" or "hidden": whether the
//                                 system cursor shows any pixel
//   x11_probe png WINDOW FILE     saves the window's picture as a PNG
// WINDOW is a window id, or "root" for the whole screen.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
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
                         " png WINDOW FILE\n");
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
    return usage();
}
