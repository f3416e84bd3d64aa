#include "platform/backend/script/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace platform::script {

bool write_png(const std::string& file, std::span<const screen::Rgb8> pixels) {
    if (pixels.size() != static_cast<std::size_t>(screen::width * screen::height))
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"),
                                                        std::fclose);
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, screen::width, screen::height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    static_assert(sizeof(screen::Rgb8) == 3);
    for (int y = 0; y < screen::height; ++y) {
        auto row = reinterpret_cast<png_const_bytep>(pixels.data() + y * screen::width);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(out.get()) == 0;
}

} // namespace platform::script
