/*
 * Turns an SVG file into SDL pixel surfaces through librsvg and Cairo. Load parses the document
 * and fixes its natural size; Rasterize then scales from that size to the one asked for, as often
 * as wanted, without changing the object. IntrinsicSize is a shortcut that scans the head of the
 * file with the text helpers below and falls back to Load whenever the scan is not conclusive.
 */
#include "Sdl/SvgRasterizer.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace Platform::Sdl {

std::unique_ptr<SvgRasterizer> SvgRasterizer::Load(const std::string& path, std::string* error)
{
    GError* gerror = nullptr;
    // On failure the GError belongs to us: its message is copied into *error before it is freed.
    // Callers may pass a null error when they don't need the text.
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        if (error) *error = gerror ? gerror->message : "unreadable";
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    std::unique_ptr<SvgRasterizer> svg(new SvgRasterizer());
    // From here the destructor releases the handle, so the early return below does not leak it.
    svg->handle_ = handle;
    gdouble w = 0, h = 0;
    // This fails when the size can't be turned into pixels, as with percentages. The logical
    // rectangle of the whole document (null element id) then stands in for it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        RsvgRectangle ink{}, logical{};
        if (rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr)) {
            w = logical.width;
            h = logical.height;
        }
    }
    // Rasterize divides by both sizes, so a picture without a positive width and height is never
    // handed out.
    if (w <= 0 || h <= 0) {
        if (error) *error = "the picture has no size";
        return nullptr;
    }
    svg->width_ = static_cast<float>(w);
    svg->height_ = static_cast<float>(h);
    return svg;
}

namespace {

// The value of attribute `name` in one start tag, when it is there.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name)
{
    // The tag must begin with '<', as RootTag returns it, so a match is never at index 0 and
    // reading the character before it stays in range.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole name: after a space, not the tail of stroke-width.
        const char before = tag[at - 1];
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
        size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n' || tag[i] == '\r')) ++i;
        // An unquoted or unterminated value gives nothing, which sends IntrinsicSize to the full
        // parse.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A length in CSS pixels: a plain number, or one with "px".
std::optional<float> PixelLength(std::string_view text)
{
    if (text.ends_with("px")) text.remove_suffix(2);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "64" and "64px" give 64, while "100%" and "4em" stop early
    // and give nothing. Writing the test as !(value > 0) also turns away NaN.
    if (ec != std::errc() || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
    return value;
}

// The root element's start tag, from the head of the file.
std::optional<std::string_view> RootTag(std::string_view head)
{
    size_t at = 0;
    for (;;) {
        at = head.find('<', at);
        if (at == std::string_view::npos || at + 1 >= head.size()) return std::nullopt;
        const char next = head[at + 1];
        // The XML declaration, a comment or a doctype come before it.
        if (next == '?' || next == '!') {
            // A comment may itself contain '>', so it ends only at "-->"; a declaration or a
            // doctype ends at the first '>'.
            const size_t close = head.find(next == '!' && head.substr(at, 4) == "<!--" ? "-->" : ">", at);
            if (close == std::string_view::npos) return std::nullopt;
            at = close + 1;
            continue;
        }
        const size_t end = head.find('>', at);
        // The tag has to end inside the bytes read and have a plain space after "svg". Other
        // spellings, such as a prefixed name or a line break there, are left to Load.
        if (end == std::string_view::npos || head.substr(at, 5) != "<svg ") return std::nullopt;
        return head.substr(at, end - at);
    }
}

} // namespace

std::optional<Vector2> SvgRasterizer::IntrinsicSize(const std::string& path)
{
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        // The root tag normally sits near the start, so 4096 bytes do. The views made from them
        // point into buffer and must not leave this block.
        const size_t got = std::fread(buffer, 1, sizeof buffer, file);
        std::fclose(file);
        if (const auto tag = RootTag(std::string_view(buffer, got))) {
            const auto width = Attribute(*tag, "width");
            const auto height = Attribute(*tag, "height");
            const auto w = width ? PixelLength(*width) : std::nullopt;
            const auto h = height ? PixelLength(*height) : std::nullopt;
            // Both lengths are needed; one alone says nothing about the other, so the document is
            // parsed instead.
            if (w && h) return Vector2{*w, *h};
        }
    }
    if (const auto svg = Load(path, nullptr)) return Vector2{svg->Width(), svg->Height()};
    return std::nullopt;
}

SvgRasterizer::~SvgRasterizer()
{
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

SDL_Surface* SvgRasterizer::Rasterize(int width, int height) const
{
    // Zero or negative sizes become 1, so there is always a pixel to draw into.
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Cairo draws straight into the surface (its native-endian ARGB is SDL's
    // ARGB8888), so a large picture is held once, not twice, while it is made.
    SDL_memset(out->pixels, 0, static_cast<size_t>(out->pitch) * static_cast<size_t>(height));
    // Cairo borrows these pixels and does not own them: out must outlive target, and on failure
    // both are released separately.
    cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(out->pixels),
                                                                  CAIRO_FORMAT_ARGB32, width, height, out->pitch);
    if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(target);
        SDL_FreeSurface(out);
        return nullptr;
    }
    cairo_t* cr = cairo_create(target);
    // Stretch like a sprite in its rectangle, not letterboxed like a document.
    cairo_scale(cr, width / static_cast<double>(width_), height / static_cast<double>(height_));
    const RsvgRectangle viewport{0, 0, width_, height_};
    rsvg_handle_render_document(static_cast<RsvgHandle*>(handle_), cr, &viewport, nullptr);
    cairo_destroy(cr);
    // Pending drawing must reach the memory before the loop below reads it directly.
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    // Cairo keeps premultiplied alpha; SDL blends straight alpha.
    for (int y = 0; y < height; ++y) {
        // Rows are pitch bytes apart, which may be more than width * 4, so the step is made on a
        // byte pointer.
        auto* d = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
            const Uint32 p = d[x];
            const Uint32 a = p >> 24;
            if (a == 0) {
                d[x] = 0;
                continue;
            }
            if (a == 255) continue;
            // Undoes the multiplication with rounding: alpha 128 and stored red 64 give (64 * 255
            // + 64) / 128 = 128. A channel slightly above its alpha would pass 255 and spill into
            // the next channel, hence the min. Alpha 0 was handled above, so the division is
            // defined.
            const Uint32 r = std::min<Uint32>(255, (((p >> 16) & 0xFF) * 255 + a / 2) / a);
            const Uint32 g = std::min<Uint32>(255, (((p >> 8) & 0xFF) * 255 + a / 2) / a);
            const Uint32 b = std::min<Uint32>(255, ((p & 0xFF) * 255 + a / 2) / a);
            d[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

} // namespace Platform::Sdl
