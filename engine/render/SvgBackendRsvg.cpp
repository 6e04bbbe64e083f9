/*
 * Parses SVG bytes into a librsvg handle and draws it through cairo, calling both by way of the
 * function table in SvgLibrary. The handle travels as void* and is a reference its holder owns,
 * given back once through Free. Parse is the step that copes with a library that cannot be loaded;
 * the other two rely on its success.
 */
#include <cstring>

#include "engine/render/SvgBackend.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/SvgLibrary.h"

namespace eng::SvgBackend {

void* Parse(std::string_view bytes, Vec2& size, std::string* error) {
    std::string why;
    const SvgLibrary* lib = SvgLibrary::Get(&why);
    if (!lib) {
        if (error) *error = why;
        return nullptr;
    }
    GError* err = nullptr;
    RsvgHandle* handle =
        lib->rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &err);
    if (!handle) {
        // The message belongs to err, so it is copied out before err is freed.
        if (error) *error = err ? err->message : "not an SVG document";
        if (err) lib->g_error_free(err);
        return nullptr;
    }
    gdouble w = 0, h = 0;
    // A width or height in percent has no pixel size, so the viewBox stands in: width="100%" with
    // viewBox="0 0 64 32" gives 64 x 32.
    if (lib->rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) {
        size = {static_cast<float>(w), static_cast<float>(h)};
    } else {
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle viewBox;
        lib->rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
        if (hasViewBox && viewBox.width > 0 && viewBox.height > 0)
            size = {static_cast<float>(viewBox.width), static_cast<float>(viewBox.height)};
    }
    return handle;
}

// A document exists only if the library was loaded.
void Free(void* document) { SvgLibrary::Get()->g_object_unref(document); }

bool Rasterize(const void* document, int w, int h, std::vector<std::uint32_t>& argb, std::string* error) {
    const SvgLibrary* lib = SvgLibrary::Get();  // loaded: this document was parsed with it
    auto* handle = static_cast<RsvgHandle*>(const_cast<void*>(document));
    argb.assign(static_cast<std::size_t>(w) * h, 0);
    cairo_surface_t* surface = lib->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // cairo reports failure through the surface's status, not a null pointer.
    if (lib->cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot create a drawing surface";
        lib->cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = lib->cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    GError* err = nullptr;
    bool ok = lib->rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (!ok) {
        if (error) *error = err ? err->message : "render failed";
        if (err) lib->g_error_free(err);
    }
    lib->cairo_destroy(cr);
    // Pending drawing must reach memory before the pixels are read directly.
    lib->cairo_surface_flush(surface);
    if (ok) {
        const unsigned char* data = lib->cairo_image_surface_get_data(surface);
        int stride = lib->cairo_image_surface_get_stride(surface);
        // Row by row, because cairo picks the stride while argb is packed at w * 4 bytes. An
        // ARGB32 pixel is a native 0xAARRGGBB word, so no bytes are reordered.
        for (int y = 0; y < h; ++y)
            std::memcpy(&argb[static_cast<std::size_t>(y) * w], data + static_cast<std::size_t>(y) * stride,
                        static_cast<std::size_t>(w) * 4);
        Unpremultiply(argb);
    }
    lib->cairo_surface_destroy(surface);
    return ok;
}

}  // namespace eng::SvgBackend
