#include "Sdl/Renderer.h"

#include "Platform/TextMeasure.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Button.h"
#include "Platform/Camera.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Input.h"
#include "Platform/Material.h"
#include "Platform/ParticleEmitter.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"
#include "Platform/TextMeasure.h"
#include "Sdl/FontLibrary.h"
#include "Sdl/SoftwareBlitter.h"
#include "Sdl/SpriteTextures.h"

namespace Platform::Sdl {

namespace {
constexpr float Pi = 3.14159265358979f;
constexpr Color Magenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr long long TextEvictAfterFrames = 120;
// Text rasters kept at most (a count-up makes a new one every frame).
constexpr size_t TextCacheBytes = 4u << 20;
// Family members up to this size are all prepared with the one shown.
constexpr long long FamilyBytes = 1 << 20;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Luminance(Color c) { return c.r * 0.299f + c.g * 0.587f + c.b * 0.114f; }

bool AxisAligned(Vector2 ax, Vector2 ay) { return std::fabs(ax.y) < 1e-3f && std::fabs(ay.x) < 1e-3f; }

// Pixel size of a local rectangle on screen, rounded as DrawQuad rounds it.
void PixelSize(const Matrix2D& m, const Rect& r, int& w, int& h)
{
    w = static_cast<int>(std::lround(Length(m.ApplyVector({r.width, 0}))));
    h = static_cast<int>(std::lround(Length(m.ApplyVector({0, r.height}))));
}

int Bucket(float px)
{
    int b = 8;
    while (b < px && b < 256) b *= 2;
    return b;
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::string& assetsRoot, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), sprites_(std::make_unique<SpriteTextures>(renderer, assetsRoot + "/sprites")),
      fonts_(fonts ? std::move(fonts) : std::make_shared<FontLibrary>())
{
    // Layouts measure with the fonts this renderer draws with.
    TextMeasure::Install(this, [this](const Text& text) { return MeasureText(text); });
}

Vector2 Renderer::MeasureText(const Text& text)
{
    const int px = static_cast<int>(std::lround(text.FontSize));
    TTF_Font* font = px >= 2 ? fonts_->Get(text.Bold, px, FontLibrary::FaceIndex(text.FontKey)) : nullptr;
    if (!font) return TextMeasure::Estimate(text);
    int widest = 0, lines = 0;
    size_t start = 0;
    while (start <= text.Value.size()) {
        const size_t end = std::min(text.Value.find('\n', start), text.Value.size());
        const std::string line = text.Value.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    if (text.Value.empty()) return {};
    return {static_cast<float>(widest), static_cast<float>((lines - 1) * TTF_FontLineSkip(font) + px)};
}

Renderer::~Renderer()
{
    TextMeasure::Uninstall(this);
    for (auto& [key, t] : texts_) DropText(t);
}

void Renderer::UseDirectSurface(SDL_Surface* surface)
{
    direct_ = surface;
    sprites_->SetSoftware(surface != nullptr);
}

Viewport Renderer::FitViewport(int outputWidth, int outputHeight)
{
    outputWidth = std::max(1, outputWidth);
    outputHeight = std::max(1, outputHeight);
    if (!Camera::IsLandscape(outputWidth, outputHeight)) return FitPortraitViewport(outputWidth, outputHeight);
    // Landscape: the whole output, the scenes side by side; only past the
    // widest aspect they are laid out for, bands at the sides.
    Viewport v;
    v.height = outputHeight;
    v.width = std::min(outputWidth, static_cast<int>(std::lround(outputHeight * Camera::WidestAspect)));
    v.x = (outputWidth - v.width) / 2;
    v.y = 0;
    return v;
}

Viewport Renderer::FitPortraitViewport(int outputWidth, int outputHeight)
{
    Viewport v;
    outputWidth = std::max(1, outputWidth);
    outputHeight = std::max(1, outputHeight);
    // 9:16: pillarbox on wider outputs, letterbox on tall ones.
    if (static_cast<long long>(outputWidth) * 1280 > static_cast<long long>(outputHeight) * 720) {
        v.height = outputHeight;
        v.width = std::max(1, static_cast<int>(std::lround(outputHeight * 720.0 / 1280.0)));
    } else {
        v.width = outputWidth;
        v.height = std::max(1, static_cast<int>(std::lround(outputWidth * 1280.0 / 720.0)));
    }
    v.x = (outputWidth - v.width) / 2;
    v.y = (outputHeight - v.height) / 2;
    return v;
}

void Renderer::Draw(Engine& engine, const Viewport& vp)
{
    ++frame_;
    engine_ = &engine;
    stats_ = {};
    sprites_->BeginFrame();
    if (frame_ % 30 == 0 || textBytes_ > TextCacheBytes) EvictTexts();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color bg = ToSdl(LetterboxColor);
    if (direct_) {
        // Done before the first drawing, unless that is an opaque picture
        // over the whole surface (the usual backdrop): then it is not needed.
        pendingClear_ = true;
        clearRgb_[0] = bg.r;
        clearRgb_[1] = bg.g;
        clearRgb_[2] = bg.b;
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
        SdlDrew();
    }
    const SDL_Rect clip{vp.x, vp.y, vp.width, vp.height};
    SDL_RenderSetClipRect(renderer_, &clip);
    clip_[0] = vp.x;
    clip_[1] = vp.y;
    clip_[2] = vp.width;
    clip_[3] = vp.height;

    // World (y up, camera centred) to output pixels (y down).
    const Camera& cam = engine.MainCamera();
    const float halfH = cam.OrthographicSize;
    const float halfW = halfH * static_cast<float>(vp.width) / static_cast<float>(vp.height);
    const float sx = static_cast<float>(vp.width) / (2 * halfW);
    const float sy = static_cast<float>(vp.height) / (2 * halfH);
    const Matrix2D screen{
        sx, 0, 0, -sy, vp.x + vp.width * 0.5f - cam.Position.x * sx, vp.y + vp.height * 0.5f + cam.Position.y * sy};
    // A scene came up (or the picture changed size): its art is made now,
    // not when each part first shows.
    std::vector<const Node*> shown;
    for (Node* root : engine.Roots())
        if (root->ActiveInHierarchy()) shown.push_back(root);
    if (shown != shownRoots_ || vp.width != preparedWidth_ || vp.height != preparedHeight_) {
        shownRoots_ = std::move(shown);
        preparedWidth_ = vp.width;
        preparedHeight_ = vp.height;
        PrepareScene(engine, screen);
    } else if (aheadIncomplete_ && frame_ % AheadRevisitFrames == 0 && sprites_->TakeDescribed()) {
        PrepareWalk(engine, screen);
    }
    const long long rastersBefore = sprites_->RasterizedWhileDrawing();
    const Button* hovered = engine.GetInput().HoveredButton();
    hovered_ = hovered ? hovered->GetNode() : nullptr;
    for (Node* root : engine.Roots())
        if (root->ActiveInHierarchy()) DrawNode(*root, screen * root->LocalMatrix(), 1.0f);
    if (const KeyFocus& focus = engine.GetInput().Focus(); focus.RingShown())
        DrawFocusRing(*focus.Focused()->GetNode(), screen);
    stats_.rasterized = static_cast<int>(sprites_->RasterizedWhileDrawing() - rastersBefore);
    ClearIfPending();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::EvictTexts()
{
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > TextEvictAfterFrames) {
            DropText(it->second);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    if (textBytes_ <= TextCacheBytes) return;
    // Over the bound: the least recently drawn go first, never this frame's.
    std::vector<std::pair<long long, std::string>> order;
    for (const auto& [key, t] : texts_)
        if (t.lastUsed < frame_) order.emplace_back(t.lastUsed, key);
    std::sort(order.begin(), order.end());
    for (const auto& [used, key] : order) {
        if (textBytes_ <= TextCacheBytes * 3 / 4) break;
        auto it = texts_.find(key);
        DropText(it->second);
        texts_.erase(it);
    }
}

void Renderer::DropText(TextTexture& t)
{
    if (!t.picture) return;
    textBytes_ -= std::min(textBytes_, t.picture->Bytes());
    FreePicture(*t.picture);
    t.picture.reset();
}

void Renderer::ClearIfPending()
{
    if (!pendingClear_ || !direct_) return;
    pendingClear_ = false;
    if (sdlPending_) SDL_RenderFlush(renderer_);
    sdlPending_ = false;
    const SDL_Rect all{0, 0, direct_->w, direct_->h};
    FillBlend(direct_, all, all, {clearRgb_[0], clearRgb_[1], clearRgb_[2], 255});
}

namespace {
// A node's own matrix, as it is at rest when it waits scaled to nothing (a
// pop-up before it springs open).
Matrix2D RestMatrix(const Node& node)
{
    const Vector3 scale = node.LocalScale();
    if (std::fabs(scale.x) >= 1e-4f && std::fabs(scale.y) >= 1e-4f) return node.LocalMatrix();
    const Vector3 p = node.LocalPosition();
    const float r = node.LocalRotation() * Pi / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, p.x, p.y};
}
} // namespace

void Renderer::ScaleRaster(const Image& image, int& pw, int& ph)
{
    if (image.RasterScale >= 1.0f || image.RasterScale <= 0.0f) return;
    pw = std::max(1, static_cast<int>(std::lround(static_cast<float>(pw) * image.RasterScale)));
    ph = std::max(1, static_cast<int>(std::lround(static_cast<float>(ph) * image.RasterScale)));
}

void Renderer::FollowSwitches(const Image& image, int pw, int ph)
{
    // What this image will show next is made ahead; what it showed before
    // and no longer expects may go.
    for (const Sprite* next : image.Upcoming)
        if (next) sprites_->PrepareAhead(next->Key, pw, ph);
    std::string& last = switched_[&image];
    // The last picture stands in until the new one is made.
    if (last == image.Sprite->Key || (!last.empty() && !sprites_->Has(image.Sprite->Key))) return;
    if (!last.empty() && std::none_of(image.Upcoming.begin(), image.Upcoming.end(),
                                      [&](const Sprite* s) { return s && s->Key == last; }))
        sprites_->Release(last);
    last = image.Sprite->Key;
}

namespace {
// Largest first, so smaller sizes of a picture can share its raster.
bool LargestFirst(const auto& a, const auto& b)
{
    if (a.key != b.key) return a.key < b.key;
    return static_cast<long long>(a.width) * a.height > static_cast<long long>(b.width) * b.height;
}
} // namespace

void Renderer::PrepareScene(Engine& engine, const Matrix2D& screen)
{
    stats_.prepared = true;
    switched_.clear();
    sprites_->BeginScene();
    if (!describedAll_ && !sprites_->InStep()) {
        // Every drawing is read on the worker from the start, so later scenes
        // find their pictures' sizes known.
        describedAll_ = true;
        sprites_->DescribeAll();
    }
    PrepareWalk(engine, screen);
}

void Renderer::PrepareWalk(Engine& engine, const Matrix2D& screen)
{
    // What is drawn now is made now, if it was not made ahead. The scenes that
    // may come next (Engine::NextRoots: what they show as they come up) and
    // the parts of this one not shown yet are to come: their art is made on
    // the worker while this shows, and kept, so showing them parses nothing.
    // The art of other scenes goes. Pictures never read are read there
    // first; the walk is made again once they are, for the sizes that depend
    // on their shape.
    prepares_.clear();
    aheads_.clear();
    aheadIncomplete_ = false;
    for (const Node* root : shownRoots_) PrepareNode(engine, *root, screen * root->LocalMatrix(), true, false);
    const std::vector<Node*> roots = engine.Roots();
    for (Node* root : roots) {
        if (std::find(shownRoots_.begin(), shownRoots_.end(), root) != shownRoots_.end()) continue;
        const bool next = std::any_of(shownRoots_.begin(), shownRoots_.end(), [&](const Node* shown) {
            const auto& after = engine.NextRoots(shown);
            return std::find(after.begin(), after.end(), root) != after.end();
        });
        // A picture made in step (a screenshot) shows one scene: nothing comes next.
        if (next && !sprites_->InStep()) PrepareNode(engine, *root, screen * root->LocalMatrix(), false, true);
    }
    std::sort(prepares_.begin(), prepares_.end(), LargestFirst<PrepareRequest, PrepareRequest>);
    std::sort(aheads_.begin(), aheads_.end(), LargestFirst<PrepareRequest, PrepareRequest>);
    // A picture drawn now that has a raster of another size (a scene change
    // in the middle of a pop-up's scale, a dialog over a panel of the same
    // art) is drawn from that one until the worker brings its own.
    // The pictures with no raster at all are made now, side by side; the
    // other sizes of them follow as above once they are.
    std::vector<SpriteTextures::Wanted> now;
    std::vector<const PrepareRequest*> later;
    for (const PrepareRequest& r : prepares_) {
        const bool making = std::any_of(now.begin(), now.end(), [&](const auto& w) { return w.key == r.key; });
        if (making || sprites_->Has(r.key))
            later.push_back(&r);
        else
            now.push_back({r.key, r.width, r.height});
    }
    sprites_->PrepareNow(now);
    for (const PrepareRequest* r : later) sprites_->PrepareAhead(r->key, r->width, r->height, true, true);
    for (const PrepareRequest& r : aheads_) sprites_->PrepareAhead(r.key, r.width, r.height, true, true);
    prepares_.clear();
    aheads_.clear();
}

void Renderer::PrepareNode(Engine& engine, const Node& node, const Matrix2D& m, bool drawn, bool entryOnly)
{
    // Only what this frame draws is made here and now; the rest of the tree
    // (parts not active yet, what images will switch to, their families) goes
    // to the worker, as do the roots not shown.
    drawn = drawn && node.ActiveInHierarchy();
    std::vector<PrepareRequest>& ahead = aheads_;
    const int count = node.ComponentCount();
    for (int i = 0; i < count; ++i) {
        if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(node.ComponentAt(i));
            emitter && emitter->Sprite) {
            // Particles draw at the size bucket of the largest in flight.
            const float scale = Length(m.ApplyVector({1, 0}));
            const float biggest = std::max(emitter->SizeMax, emitter->SizeMax * emitter->SizeOverLife);
            const int px = Bucket(biggest * scale);
            ahead.push_back({emitter->Sprite->Key, px, px});
            continue;
        }
        const auto* image = dynamic_cast<const Image*>(node.ComponentAt(i));
        if (!image || !image->Sprite) continue;
        Rect r = node.LocalRect();
        if (r.width <= 0 || r.height <= 0) continue;
        if (image->PreserveAspect) {
            if (!drawn && !sprites_->Known(image->Sprite->Key)) {
                // Its size needs its drawing: read on the worker, this image
                // is seen to at a later walk.
                sprites_->Describe(image->Sprite->Key);
                aheadIncomplete_ = true;
                continue;
            }
            float nw = image->Sprite->Size.x, nh = image->Sprite->Size.y;
            sprites_->NativeSize(image->Sprite->Key, nw, nh);
            if (nw > 0 && nh > 0) {
                const float s = std::min(r.width / nw, r.height / nh);
                r = {0, 0, nw * s, nh * s};
            }
        }
        int pw = 0, ph = 0;
        PixelSize(m, r, pw, ph);
        ScaleRaster(*image, pw, ph);
        // Parts parked off the canvas (pool copies under a world-space root)
        // come out far larger than anything shown; they are made when shown.
        if (pw < 2 || ph < 2 || pw > preparedWidth_ * 3 / 2 || ph > preparedHeight_ * 3 / 2) continue;
        (drawn ? prepares_ : ahead).push_back({image->Sprite->Key, pw, ph});
        for (const Sprite* next : image->Upcoming)
            if (next) ahead.push_back({next->Key, pw, ph});
        // Small families come whole; large art only as the image expects it.
        if (static_cast<long long>(pw) * ph * 4 <= FamilyBytes)
            if (const auto* family = engine.Resources().SpriteFamily(image->Sprite->Key))
                for (const std::string& key : *family) ahead.push_back({key, pw, ph});
    }
    const int children = node.ChildCount();
    for (int i = 0; i < children; ++i) {
        const Node* child = node.Child(i);
        // A scene that may come next: what it shows as it comes up; its
        // closed parts are made while it shows.
        if (entryOnly && !child->ActiveSelf()) continue;
        PrepareNode(engine, *child, m * RestMatrix(*child), drawn, entryOnly);
    }
}

void Renderer::DrawFocusRing(const Node& node, const Matrix2D& screen)
{
    const Matrix2D m = screen * node.LocalToWorld();
    const Rect r = node.LocalRect();
    const float grow = &node == hovered_ ? (HoverScale - 1.0f) * 0.5f : 0.0f;
    const float gx = RingGap + r.width * grow, gy = RingGap + r.height * grow;
    const Rect edge{r.x - gx, r.y - gy, r.width + 2 * gx, r.height + 2 * gy};
    const Rect ring{edge.x - RingWidth, edge.y - RingWidth, edge.width + 2 * RingWidth, edge.height + 2 * RingWidth};
    FrameRect(m, ring, RingWidth, RingColor);
    FrameRect(m, edge, RingEdge, RingEdgeColor);
}

void Renderer::FrameRect(const Matrix2D& m, const Rect& outer, float width, Color color)
{
    const float w = std::min(width, std::min(outer.width, outer.height) * 0.5f);
    FillQuad(m, {outer.x, outer.y, outer.width, w}, color);
    FillQuad(m, {outer.x, outer.y + outer.height - w, outer.width, w}, color);
    FillQuad(m, {outer.x, outer.y + w, w, outer.height - 2 * w}, color);
    FillQuad(m, {outer.x + outer.width - w, outer.y + w, w, outer.height - 2 * w}, color);
}

void Renderer::DrawNode(const Node& node, const Matrix2D& parentAndOwn, float alpha)
{
    Matrix2D m = parentAndOwn;
    if (&node == hovered_) {
        // Grown about its middle: the hover state.
        const Vector2 c = node.LocalRect().Center();
        m = m * Matrix2D{HoverScale, 0, 0, HoverScale, c.x * (1 - HoverScale), c.y * (1 - HoverScale)};
    }
    const int count = node.ComponentCount();
    for (int i = 0; i < count; ++i)
        if (auto* g = dynamic_cast<const CanvasGroup*>(node.ComponentAt(i)); g && g->Enabled())
            alpha = g->IgnoreParentGroups ? g->Alpha : alpha * g->Alpha;
    for (int i = 0; i < count; ++i) {
        const Component* c = node.ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c))
            DrawImage(*image, m, alpha);
        else if (auto* text = dynamic_cast<const Text*>(c))
            DrawText(*text, m, alpha);
        else if (auto* particles = dynamic_cast<const ParticleEmitter*>(c))
            DrawParticles(*particles, m, alpha);
    }
    const int children = node.ChildCount();
    for (int i = 0; i < children; ++i) {
        const Node* child = node.Child(i);
        if (child->ActiveInHierarchy()) DrawNode(*child, m * child->LocalMatrix(), alpha);
    }
}

void Renderer::BeforeDirect()
{
    ClearIfPending();
    // Direct writes must land after what SDL still has queued.
    if (sdlPending_) SDL_RenderFlush(renderer_);
    sdlPending_ = false;
}

void Renderer::DrawQuad(const Picture& pic, const Matrix2D& m, const Rect& local, const Rect& uv, Color color)
{
    const SDL_Color c = ToSdl(color);
    if (c.a == 0 || !pic.Valid()) return;
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * pic.width)),
                       static_cast<int>(std::lround(uv.y * pic.height)),
                       std::max(1, static_cast<int>(std::lround(uv.width * pic.width))),
                       std::max(1, static_cast<int>(std::lround(uv.height * pic.height)))};
    const Vector2 centre = m.Apply(local.Center());
    const Vector2 ax = m.ApplyVector({local.width, 0});
    const Vector2 ay = m.ApplyVector({0, local.height});
    const float w = Length(ax), h = Length(ay);
    if (w < 0.5f || h < 0.5f) return;
    // Whole pixels, so a texture made at this size is copied 1:1 (crisp).
    const SDL_FRect dst{std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), std::round(w), std::round(h)};
    if (AxisAligned(ax, ay)) {
        int flip = SDL_FLIP_NONE;
        if (ax.x < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (ay.y > 0) flip |= SDL_FLIP_VERTICAL;
        if (flip == SDL_FLIP_NONE && direct_ && pic.pixels) {
            const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                             static_cast<int>(dst.h)};
            if (pendingClear_ && pic.opaque && c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && clip_[0] == 0 &&
                clip_[1] == 0 && clip_[2] == direct_->w && clip_[3] == direct_->h && d.x <= 0 && d.y <= 0 &&
                d.x + d.w >= direct_->w && d.y + d.h >= direct_->h)
                pendingClear_ = false;
            BeforeDirect();
            BlitBlend(pic.pixels, src, direct_, d, {clip_[0], clip_[1], clip_[2], clip_[3]}, {c.r, c.g, c.b, c.a},
                      pic.opaque, pic.runs.get());
            return;
        }
        SDL_Texture* tex = TextureOf(renderer_, pic);
        if (!tex) return;
        ClearIfPending();
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, tex, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SdlDrew();
        return;
    }
    SDL_Texture* tex = TextureOf(renderer_, pic);
    if (!tex) return;
    ClearIfPending();
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    const double angle = std::atan2(ax.y, ax.x) * 180.0 / Pi;
    const float det = ax.x * ay.y - ax.y * ay.x;
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, det > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SdlDrew();
}

void Renderer::FillQuad(const Matrix2D& m, const Rect& local, Color color)
{
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    const Vector2 ax = m.ApplyVector({local.width, 0});
    const Vector2 ay = m.ApplyVector({0, local.height});
    if (AxisAligned(ax, ay)) {
        const Vector2 a = m.Apply(local.Min()), b = m.Apply(local.Max());
        const SDL_FRect r{std::round(std::min(a.x, b.x)), std::round(std::min(a.y, b.y)),
                          std::round(std::fabs(b.x - a.x)), std::round(std::fabs(b.y - a.y))};
        if (direct_) {
            BeforeDirect();
            FillBlend(direct_,
                      {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)},
                      {clip_[0], clip_[1], clip_[2], clip_[3]}, {c.r, c.g, c.b, c.a});
            return;
        }
        ClearIfPending();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        SdlDrew();
        return;
    }
    const Vector2 p[4] = {m.Apply(local.Min()), m.Apply({local.x + local.width, local.y}), m.Apply(local.Max()),
                          m.Apply({local.x, local.y + local.height})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, c, {0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    ClearIfPending();
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    SdlDrew();
}

void Renderer::DrawRadial(SDL_Texture* tex, const Matrix2D& m, const Rect& local, const Image& image, Color color)
{
    const float amount = image.FillAmount();
    // Start angle (y up, counter-clockwise degrees) of each FillOrigin: top, right, bottom, left.
    static constexpr float Origins[4] = {90, 0, 270, 180};
    const float start = Origins[std::clamp(image.FillOrigin, 0, 3)];
    const float dir = image.FillClockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * amount;
    std::vector<float> angles{start};
    // Corners of the square lie at 45 + 90k; include those inside the sweep
    // so the edges between them stay straight.
    for (float a = 45; a < 360; a += 90) {
        float rel = dir > 0 ? a - start : start - a;
        rel = std::fmod(rel + 720.0f, 360.0f);
        if (rel > 0 && rel < sweep) angles.push_back(start + dir * rel);
    }
    angles.push_back(start + dir * sweep);
    std::sort(angles.begin() + 1, angles.end() - 1, [dir](float x, float y) { return dir > 0 ? x < y : x > y; });

    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> verts;
    auto vertex = [&](float u, float v) {
        const Vector2 p = m.Apply({local.x + u * local.width, local.y + v * local.height});
        verts.push_back(SDL_Vertex{{p.x, p.y}, c, {u, 1.0f - v}});
    };
    vertex(0.5f, 0.5f);
    for (float a : angles) {
        const float r = a * Pi / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        const float t = 0.5f / std::max(std::fabs(cs), std::fabs(sn));
        vertex(0.5f + cs * t, 0.5f + sn * t);
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    ClearIfPending();
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    SdlDrew();
}

void Renderer::DrawImage(const Image& image, const Matrix2D& m, float alpha)
{
    Color color = image.GetColor();
    color.a *= alpha;
    if (color.a <= 0.002f) return;
    Rect r = image.GetNode()->LocalRect();
    if (r.width <= 0 || r.height <= 0) return;
    ++stats_.images;

    float grey = 0, glow = 0, glowWidth = 6;
    Color glowColor = Color::FromRgb(0xfff6c2);
    if (const Material* mat = image.Material.get()) {
        grey = std::clamp(mat->GetFloat(Material::GreyscaleBlend), 0.0f, 1.0f);
        glow = std::clamp(mat->GetFloat(Material::OutlineGlow), 0.0f, 4.0f);
        if (mat->HasFloat(Material::OutlineWidth)) glowWidth = mat->GetFloat(Material::OutlineWidth);
        if (mat->Colors().count(Material::OutlineColor)) glowColor = mat->GetColor(Material::OutlineColor);
    }
    const Color greyColor{Luminance(color), Luminance(color), Luminance(color), color.a};

    // The filled part: local rectangle and texture fractions (v down).
    Rect part = r, uv{0, 0, 1, 1};
    bool radial = false;
    if (image.Type == ImageType::Filled) {
        const float f = image.FillAmount();
        if (f <= 0) return;
        if (image.Method == FillMethod::Horizontal) {
            part.width = r.width * f;
            uv.width = f;
            if (image.FillOrigin == 1) {
                part.x = r.x + r.width * (1 - f);
                uv.x = 1 - f;
            }
        } else if (image.Method == FillMethod::Vertical) {
            part.height = r.height * f;
            uv.height = f;
            if (image.FillOrigin == 1)
                part.y = r.y + r.height * (1 - f);
            else
                uv.y = 1 - f;
        } else {
            radial = f < 1.0f;
        }
    }

    if (!image.Sprite) {
        const Color plain = Color::LerpUnclamped(color, greyColor, grey);
        if (radial) {
            DrawRadial(nullptr, m, part, image, plain); // untextured fan
        } else {
            FillQuad(m, part, plain);
        }
        return;
    }

    if (image.PreserveAspect) {
        float nw = image.Sprite->Size.x, nh = image.Sprite->Size.y;
        sprites_->NativeSize(image.Sprite->Key, nw, nh);
        if (nw > 0 && nh > 0) {
            const float s = std::min(r.width / nw, r.height / nh);
            const Rect fitted{r.x + (r.width - nw * s) * 0.5f, r.y + (r.height - nh * s) * 0.5f, nw * s, nh * s};
            part = r = fitted;
        }
    }

    int pw = 0, ph = 0;
    PixelSize(m, r, pw, ph);
    ScaleRaster(image, pw, ph);
    if (pw < 1 || ph < 1) return;
    const auto last = image.Upcoming.empty() ? switched_.end() : switched_.find(&image);
    const bool switching = last != switched_.end() && last->second != image.Sprite->Key;
    SpriteTexture* st = sprites_->Get(image.Sprite->Key, pw, ph, switching ? &last->second : nullptr);
    if (!image.Upcoming.empty() || switched_.count(&image)) FollowSwitches(image, pw, ph);
    // A picture of a small family made at a new size: its relatives will be too.
    if (const int qw = sprites_->QueuedWidth(), qh = sprites_->QueuedHeight();
        qw > 0 && static_cast<long long>(qw) * qh * 4 <= FamilyBytes)
        if (const auto* family = engine_->Resources().SpriteFamily(image.Sprite->Key))
            for (const std::string& key : *family) sprites_->PrepareAhead(key, qw, qh, false);
    if (!st) {
        ++stats_.placeholders;
        FillQuad(m, part, Magenta.WithAlpha(color.a));
        return;
    }

    if (glow > 0.01f && image.Type != ImageType::Filled) {
        const float unitsPerPixel = r.width / static_cast<float>(pw);
        const int pad = std::max(2, static_cast<int>(std::lround(glowWidth / std::max(unitsPerPixel, 1e-4f))));
        if (const Picture* g = sprites_->Glow(*st, pad)) {
            const float padLocal = static_cast<float>(pad) * unitsPerPixel;
            const Rect wide{r.x - padLocal, r.y - padLocal, r.width + 2 * padLocal, r.height + 2 * padLocal};
            DrawQuad(*g, m, wide, {0, 0, 1, 1}, glowColor.WithAlpha(std::min(1.0f, glow) * color.a));
        }
    }

    auto draw = [&](const Picture& pic, Color c) {
        if (radial)
            DrawRadial(TextureOf(renderer_, pic), m, part, image, c);
        else
            DrawQuad(pic, m, part, uv, c);
    };
    if (grey < 0.999f) draw(st->main, color);
    if (grey > 0.001f)
        if (const Picture* g = sprites_->Grey(*st))
            draw(*g, greyColor.WithAlpha(color.a * (grey < 0.999f ? grey : 1.0f)));
}

const Picture* Renderer::TextFor(const std::string& text, bool bold, int pixelSize, int wrapWidth, int align, int face)
{
    std::string key;
    key.reserve(text.size() + 24);
    key += bold ? 'B' : 'R';
    key += static_cast<char>('0' + face);
    key += std::to_string(pixelSize) + '|' + std::to_string(wrapWidth) + '|' + std::to_string(align) + '|' + text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.picture ? it->second.picture.get() : nullptr;
    }
    TextTexture& t = texts_[key];
    t.lastUsed = frame_;
    TTF_Font* font = fonts_->Get(bold, pixelSize, face);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    int w = 0, h = 0;
    const bool multiLine = text.find('\n') != std::string::npos;
    SDL_Surface* s = nullptr;
    if (!multiLine && (wrapWidth <= 0 || (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w <= wrapWidth))) {
        s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    } else {
        TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_RIGHT);
        s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
    }
    if (!s) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    Picture picture = MakePicture(renderer_, argb, sprites_->Software());
    if (!picture.Valid()) return nullptr;
    t.picture = std::make_unique<Picture>(picture);
    textBytes_ += picture.Bytes();
    return t.picture.get();
}

Renderer::TextFit Renderer::FitText(const Text& text, int pixelSize, int boxWidth, int boxHeight)
{
    TextFit fit;
    fit.pixelSize = pixelSize;
    const int align = static_cast<int>(text.Alignment) % 3;
    const int face = FontLibrary::FaceIndex(text.FontKey);
    const int smallest = std::max(2, static_cast<int>(std::ceil(static_cast<float>(pixelSize) * MinTextShrink)));
    TTF_Font* first = fonts_->Get(text.Bold, pixelSize, face);
    if (!first) return fit;
    // A box with room for one line only (captions, titles) keeps its text on
    // one line, smaller; a taller box lets the words wrap first.
    const bool oneLineBox =
        boxHeight > 0 && boxHeight < 2 * TTF_FontLineSkip(first) && text.Value.find('\n') == std::string::npos;
    for (int px = pixelSize;; px = std::max(smallest, static_cast<int>(static_cast<float>(px) * 0.92f))) {
        fit.pixelSize = px;
        const Picture* t = TextFor(text.Value, text.Bold, px, boxWidth, align, face);
        TTF_Font* font = fonts_->Get(text.Bold, px, face);
        if (!t || !font) return fit; // nothing to measure: drawn as it comes
        fit.width = t->width;
        fit.height = t->height;
        // A line is as tall as its font size; the font's line gap above
        // and below may reach past the box as it always has.
        const int skip = std::max(1, TTF_FontLineSkip(font));
        const int lines = std::max(1, (t->height + skip / 2) / skip);
        const int inked = (lines - 1) * skip + px;
        fit.fits = (boxWidth <= 0 || t->width <= boxWidth + 1) && (boxHeight <= 0 || inked <= boxHeight + 1) &&
                   (!oneLineBox || lines == 1);
        if (fit.fits || px == smallest) return fit;
    }
}

void Renderer::DrawText(const Text& text, const Matrix2D& m, float alpha)
{
    Color color = text.GetColor();
    color.a *= alpha;
    if (color.a <= 0.002f || text.Value.empty()) return;
    const Rect r = text.GetNode()->LocalRect();
    const float sxp = Length(m.ApplyVector({1, 0})), syp = Length(m.ApplyVector({0, 1}));
    const int px = static_cast<int>(std::lround(text.FontSize * syp));
    if (px < 2 || sxp <= 0) return;
    ++stats_.texts;
    const int a = static_cast<int>(text.Alignment);
    const int horizontal = a % 3, vertical = a / 3;
    const int wrap = r.width > 0 ? static_cast<int>(std::floor(r.width * sxp)) : 0;
    const int boxHeight = r.height > 0 ? static_cast<int>(std::floor(r.height * syp)) : 0;
    const TextFit fit = FitText(text, px, wrap, boxHeight);
    const Picture* t =
        TextFor(text.Value, text.Bold, fit.pixelSize, wrap, horizontal, FontLibrary::FaceIndex(text.FontKey));
    if (!t) {
        if (!fonts_->HasFont()) {
            ++stats_.placeholders;
            const float h = std::min(r.height, text.FontSize);
            FillQuad(m, {r.x, r.y + (r.height - h) * 0.5f, r.width, h}, Magenta.WithAlpha(color.a));
        }
        return;
    }
    const float lw = static_cast<float>(t->width) / sxp, lh = static_cast<float>(t->height) / syp;
    const float x = horizontal == 0 ? r.x : horizontal == 1 ? r.x + (r.width - lw) * 0.5f : r.x + r.width - lw;
    const float y = vertical == 0 ? r.y + r.height - lh : vertical == 1 ? r.y + (r.height - lh) * 0.5f : r.y;
    DrawQuad(*t, m, {x, y, lw, lh}, {0, 0, 1, 1}, color);
}

void Renderer::DrawParticles(const ParticleEmitter& emitter, const Matrix2D& m, float alpha)
{
    const auto& particles = emitter.Particles();
    if (particles.empty()) return;
    const float scale = Length(m.ApplyVector({1, 0}));
    const Picture* pic = nullptr;
    if (emitter.Sprite) {
        float biggest = 0;
        for (const Particle& p : particles) biggest = std::max(biggest, p.size);
        const int px = Bucket(biggest * scale);
        if (SpriteTexture* st = sprites_->Get(emitter.Sprite->Key, px, px)) pic = &st->main;
    }
    if (!pic) pic = sprites_->SoftDot();
    if (!pic) return;
    const Rect whole{0, 0, 1, 1};
    for (const Particle& p : particles) {
        const float s = p.size * scale;
        if (s < 0.5f) continue;
        Color c = p.color;
        c.a *= alpha;
        if (c.a < 0.002f) continue;
        ++stats_.particles;
        // Own space of the particle: a square around its position, turned by its rotation.
        const float r = p.rotation * Pi / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        const Matrix2D local{cs, sn, -sn, cs, p.position.x, p.position.y};
        DrawQuad(*pic, std::fabs(p.rotation) < 0.01f ? m * Matrix2D{1, 0, 0, 1, p.position.x, p.position.y} : m * local,
                 {-p.size * 0.5f, -p.size * 0.5f, p.size, p.size}, whole, c);
    }
}

} // namespace Platform::Sdl
