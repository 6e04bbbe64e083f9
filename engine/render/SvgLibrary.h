#pragma once
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

#include "engine/core/SharedLibrary.h"

// What SvgDocument calls of librsvg, and of the cairo and GLib under it.
#define CW_SVG_FUNCTIONS(X)                     \
    X(rsvg_handle_new_from_data)                \
    X(rsvg_handle_get_intrinsic_size_in_pixels) \
    X(rsvg_handle_get_intrinsic_dimensions)     \
    X(rsvg_handle_render_document)              \
    X(g_object_unref)                           \
    X(g_error_free)                             \
    X(cairo_image_surface_create)               \
    X(cairo_image_surface_get_data)             \
    X(cairo_image_surface_get_stride)           \
    X(cairo_surface_status)                     \
    X(cairo_surface_flush)                      \
    X(cairo_surface_destroy)                    \
    X(cairo_create)                             \
    X(cairo_destroy)

namespace eng {

// librsvg, opened when the first SVG document is parsed: a run that only needs the sizes of
// its art (headless play) never loads it, nor the text and image libraries it brings along.
struct SvgLibrary {
    CW_SVG_FUNCTIONS(CW_LIBRARY_MEMBER)

    // The library, opened on the first call from any thread; null if it cannot be loaded,
    // with the reason in `error`.
    static const SvgLibrary* Get(std::string* error = nullptr);
    // Opens it now, off the thread that will draw, so the first picture does not wait for it.
    static void Preload() { Get(); }
};

}  // namespace eng
