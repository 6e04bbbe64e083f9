#include "engine/render/PngEncoder.h"

#include <cairo.h>

#include <vector>

#include "engine/core/SharedLibrary.h"

namespace eng {

namespace {

#define CW_PNG_FUNCTIONS(X)                \
    X(cairo_image_surface_create_for_data) \
    X(cairo_format_stride_for_width)       \
    X(cairo_surface_write_to_png_stream)   \
    X(cairo_surface_status)                \
    X(cairo_surface_destroy)               \
    X(cairo_status_to_string)

struct PngLibrary {
    CW_PNG_FUNCTIONS(CW_LIBRARY_MEMBER)
    CW_LIBRARY_NOT_IN_BROWSER_BUILD
};

// Opened by the first picture saved: most runs save none.
const PngLibrary* Png(std::string* error) {
    return SharedLibrary::Open<PngLibrary>(
        "libcairo.so.2",
        [](PngLibrary& t) { return std::vector<SharedLibrary::Symbol>{CW_PNG_FUNCTIONS(CW_LIBRARY_SYMBOL)}; },
        error);
}

// Called from inside cairo: nothing may be thrown through it.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) noexcept {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

}  // namespace

bool EncodePng(const void* pixels, int width, int height, int pitch, std::string& png, std::string* error) {
    png.clear();
    std::string why;
    const PngLibrary* cairo = Png(&why);
    if (!cairo) {
        if (error) *error = why;
        return false;
    }
    if (!pixels || width <= 0 || height <= 0 ||
        pitch < cairo->cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width)) {
        if (error) *error = "no picture to encode";
        return false;
    }
    // RGB24 is cairo's name for exactly these pixels, so cairo reads them in place. Its writer
    // only reads, whatever the cast says.
    cairo_surface_t* surface = cairo->cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(const_cast<void*>(pixels)), CAIRO_FORMAT_RGB24, width, height, pitch);
    cairo_status_t status = cairo->cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo->cairo_surface_write_to_png_stream(surface, Append, &png);
    cairo->cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        png.clear();
        if (error) *error = std::string("cannot encode the PNG: ") + cairo->cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace eng
