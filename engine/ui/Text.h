#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/FontCache.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A line (or lines) of text in its rectangle. The font size is in canvas units, so text
// keeps its place on any screen; it is rasterized at the output's pixel size and made again
// only when the text, size, style or screen scale changes (colour is a tint, free to animate).
// Texts do not take touches unless asked, so a caption never hides the button under it.
class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view t);
    // Room for texts up to `length` bytes, so a text that changes in play allocates nothing.
    void ReserveText(std::size_t length) { text_.reserve(length); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) {
        if (a != alignment_) dirty_ = true;
        alignment_ = a;
    }
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle s) { style_ = s; }
    // Wraps at the rectangle's width; line breaks in the text always break.
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    // A drop shadow drawn behind the text (offset in canvas units, y up); alpha 0 = none.
    void SetShadow(Color c, Vec2 offset) { shadowColor_ = c, shadowOffset_ = offset; }

    // Times the text was rasterized (a texture made); tests check it stays put.
    int rasterCount() const { return rasterCount_; }
    // Size of the last raster in output pixels (0 before the first draw).
    int rasterWidth() const;
    int rasterHeight() const;

    void Draw(const UiDrawContext& ctx) override;

private:
    void Rasterize(RenderDevice& device, int pixelSize, int wrapPixels);

    std::string text_;
    float fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    FontStyle style_ = FontStyle::Normal;
    bool wrap_ = true;
    Color shadowColor_ = Color::Clear();
    Vec2 shadowOffset_{2, -2};

    // What the current raster was made from.
    std::shared_ptr<Texture> texture_;
    const RenderDevice* rasterDevice_ = nullptr;
    int rasterPixelSize_ = 0;
    int rasterWrap_ = 0;
    FontStyle rasterStyle_ = FontStyle::Normal;
    int rasterFonts_ = -1;  // FontCache generation
    bool dirty_ = true;
    int rasterCount_ = 0;
};

}  // namespace eng
