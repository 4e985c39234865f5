#include "Sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "Platform/Log.h"
#include "Sdl/SvgRasterizer.h"

namespace Platform::Sdl {

namespace {
// What the scene shown does not hold goes after this many frames undrawn
// (the old scene fades out first).
constexpr long long EvictAfterFrames = 45;
constexpr int MaxSide = 4096;
constexpr long long KeepPixelsBelow = 256 * 256;
// A raster this much smaller than asked is still scaled up rather than made anew.
constexpr float UpscaleAllowance = 1.25f;
// A picture that outgrows every raster is made this much larger, once.
constexpr float GrowthHeadroom = 1.25f;
// Time a frame spends making pictures of what the worker finished.
constexpr double TakeBudgetMs = 2.0;

double NowMs()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Two passes of a box blur over one channel (rows then columns).
void BoxBlur(std::vector<int>& a, int w, int h, int radius)
{
    if (radius <= 0) return;
    std::vector<int> tmp(a.size());
    const int span = radius * 2 + 1;
    for (int y = 0; y < h; ++y) {
        int sum = 0;
        for (int x = -radius; x <= radius; ++x) sum += a[static_cast<size_t>(y * w + std::clamp(x, 0, w - 1))];
        for (int x = 0; x < w; ++x) {
            tmp[static_cast<size_t>(y * w + x)] = sum / span;
            sum += a[static_cast<size_t>(y * w + std::min(x + radius + 1, w - 1))];
            sum -= a[static_cast<size_t>(y * w + std::max(x - radius, 0))];
        }
    }
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int y = -radius; y <= radius; ++y) sum += tmp[static_cast<size_t>(std::clamp(y, 0, h - 1) * w + x)];
        for (int y = 0; y < h; ++y) {
            a[static_cast<size_t>(y * w + x)] = sum / span;
            sum += tmp[static_cast<size_t>(std::min(y + radius + 1, h - 1) * w + x)];
            sum -= tmp[static_cast<size_t>(std::max(y - radius, 0) * w + x)];
        }
    }
}
} // namespace

// Every pixel fully opaque (the blitter then copies instead of blending).
static bool AllOpaque(const SDL_Surface* surface);
// A small drawing (a dim veil is a 16x16 square) rasterised at its own size
// when it is all one colour (it then scales to any size); else null.
static SDL_Surface* FlatRaster(const SvgRasterizer& svg);

// Threads that rasterise art expected soon, each job from its own copy of
// the file (the loaded pictures belong to the drawing thread). Only pixels
// are made there (with what the blitter reads of them); pictures and textures
// are made on the drawing thread.
struct SpriteTextures::Worker {
    struct Job {
        std::string key, path;
        int width = 0, height = 0;
        bool claim = true; // kept for the scene, or only while drawn
        bool grow = false; // a size asked while drawing: one waiting for the same picture grows to it
        bool software = false;
        // describe: the picture was never read here; the worker reads its own
        // size (and, for a small drawing, whether it is one colour) too.
        bool describe = false;
        // Wanted for the frame being drawn: ahead of the rest of the queue.
        bool urgent = false;
        float ownWidth = 0, ownHeight = 0;
        SDL_Surface* flat = nullptr; // the one-colour drawing at its own size
        SDL_Surface* result = nullptr;
        bool opaque = false;
        std::shared_ptr<const AlphaRuns> runs;
    };
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<Job> queue;
    std::vector<Job> done;
    std::vector<const Job*> current; // under way, one per busy thread
    int urgentLeft = 0;              // urgent jobs queued or under way
    std::condition_variable urgentDone;
    bool stop = false;
    std::vector<std::thread> threads;
    std::deque<Job> arrived; // taken, not yet made into pictures (drawing thread only)

    explicit Worker(int count)
    {
        for (int i = 0; i < count; ++i) threads.emplace_back([this] { Run(); });
    }
    ~Worker()
    {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        for (std::thread& t : threads) t.join();
        for (std::deque<Job>* jobs : {&arrived})
            for (Job& job : *jobs) Drop(job);
        for (Job& job : done) Drop(job);
    }
    static void Drop(Job& job)
    {
        if (job.result) SDL_FreeSurface(job.result);
        if (job.flat) SDL_FreeSurface(job.flat);
        job.result = job.flat = nullptr;
    }
    // A size asked while drawing makes a job for the same picture waiting
    // larger; sizes asked ahead are kept apart (a scene shows a picture at
    // several sizes). One on its way or done already serves if it is the
    // same size, or (while drawing) larger.
    void Add(Job job)
    {
        {
            std::lock_guard lock(mutex);
            const auto serves = [&](const Job& j) {
                if (j.key != job.key) return false;
                if (std::abs(j.width - job.width) <= 1 && std::abs(j.height - job.height) <= 1) return true;
                return job.grow && j.width >= job.width && j.height >= job.height;
            };
            for (Job& waiting : queue) {
                if (serves(waiting)) {
                    waiting.claim = waiting.claim || job.claim;
                    return;
                }
                if (job.grow && waiting.grow && waiting.key == job.key) {
                    waiting.width = std::max(waiting.width, job.width);
                    waiting.height = std::max(waiting.height, job.height);
                    waiting.claim = waiting.claim || job.claim;
                    return;
                }
            }
            if (std::any_of(current.begin(), current.end(), [&](const Job* j) { return serves(*j); }) ||
                std::any_of(done.begin(), done.end(), serves))
                return;
            if (threads.empty()) {
                // No threads (made in step): the job is done here and now.
                Work(job);
                done.push_back(std::move(job));
                return;
            }
            if (job.urgent) {
                ++urgentLeft;
                queue.push_front(std::move(job));
            } else {
                queue.push_back(std::move(job));
            }
        }
        wake.notify_one();
    }
    // This thread works on the urgent jobs beside the workers until every
    // one of them is done.
    void HelpWithUrgent()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            if (!queue.empty() && queue.front().urgent) {
                Job job = std::move(queue.front());
                queue.pop_front();
                lock.unlock();
                Work(job);
                lock.lock();
                done.push_back(std::move(job));
                --urgentLeft;
                continue;
            }
            if (urgentLeft == 0) return;
            urgentDone.wait(lock);
        }
    }
    std::vector<Job> Take()
    {
        std::lock_guard lock(mutex);
        std::vector<Job> out;
        out.swap(done);
        return out;
    }
    bool Pending()
    {
        std::lock_guard lock(mutex);
        return !current.empty() || !queue.empty() || !done.empty() || !arrived.empty();
    }
    void Finish()
    {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return queue.empty() && current.empty(); });
    }

    static void Work(Job& job)
    {
        if (auto svg = SvgRasterizer::Load(job.path, nullptr)) {
            if (job.describe) {
                job.ownWidth = svg->Width();
                job.ownHeight = svg->Height();
                job.flat = FlatRaster(*svg);
            }
            if (!job.flat && job.width > 0) job.result = svg->Rasterize(job.width, job.height);
        }
        if (job.result) {
            job.opaque = AllOpaque(job.result);
            if (!job.opaque && job.software) job.runs = AlphaRuns::Of(job.result);
        }
    }

private:
    void Run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stop || !queue.empty(); });
                if (stop) return;
                job = std::move(queue.front());
                queue.pop_front();
                current.push_back(&job);
            }
            Work(job);
            bool urgent = false;
            {
                std::lock_guard lock(mutex);
                current.erase(std::find(current.begin(), current.end(), &job));
                urgent = job.urgent;
                if (urgent) --urgentLeft;
                done.push_back(std::move(job));
            }
            idle.notify_all();
            if (urgent) urgentDone.notify_all();
        }
    }
};

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, std::string spritesDir)
    : renderer_(renderer), dir_(std::move(spritesDir))
{}

SpriteTextures::~SpriteTextures()
{
    worker_.reset();
    for (auto& [key, picture] : pictures_) {
        for (auto& t : picture.sizes) Free(*t);
        if (picture.png) SDL_FreeSurface(picture.png);
    }
    FreePicture(softDot_);
}

static bool AllOpaque(const SDL_Surface* surface)
{
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
{
    if (!surface) return Picture{};
    const bool opaque = AllOpaque(surface);
    return MakePicture(renderer, surface, software, opaque,
                       !opaque && software ? AlphaRuns::Of(surface) : std::shared_ptr<const AlphaRuns>{});
}

Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface, bool software, bool opaque,
                    std::shared_ptr<const AlphaRuns> runs)
{
    Picture p;
    if (!surface) return p;
    p.width = surface->w;
    p.height = surface->h;
    if (!software) {
        p.texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (!p.texture) {
            SDL_FreeSurface(surface);
            return Picture{};
        }
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        // The looks (grey, glow) of block cells are made from pixels; large
        // art lives in the texture alone.
        if (static_cast<long long>(surface->w) * surface->h > KeepPixelsBelow) {
            SDL_FreeSurface(surface);
            return p;
        }
    }
    p.pixels = surface;
    p.opaque = opaque;
    if (!opaque && software) p.runs = runs ? std::move(runs) : AlphaRuns::Of(surface);
    return p;
}

SDL_Texture* TextureOf(SDL_Renderer* renderer, const Picture& p)
{
    if (p.texture || !p.pixels) return p.texture;
    p.texture = SDL_CreateTextureFromSurface(renderer, p.pixels);
    if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    return p.texture;
}

void FreePicture(Picture& p)
{
    if (p.texture) SDL_DestroyTexture(p.texture);
    if (p.pixels) SDL_FreeSurface(p.pixels);
    p = Picture{};
}

void SpriteTextures::Free(SpriteTexture& t)
{
    FreePicture(t.main);
    FreePicture(t.grey);
    FreePicture(t.glow);
    t = SpriteTexture{};
}

namespace {
bool OneColour(const SDL_Surface* s)
{
    const Uint32 first = *static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != first) return false;
    }
    return true;
}
} // namespace

static SDL_Surface* FlatRaster(const SvgRasterizer& svg)
{
    const float w = svg.Width(), h = svg.Height();
    if (w * h > 64.0f * 64.0f) return nullptr;
    SDL_Surface* s =
        svg.Rasterize(std::max(1, static_cast<int>(std::ceil(w))), std::max(1, static_cast<int>(std::ceil(h))));
    if (s && !OneColour(s)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

void SpriteTextures::KeepFlat(Source& p, SDL_Surface* s)
{
    if (!s) return;
    Picture picture = MakePicture(renderer_, s, software_);
    if (!picture.Valid()) return;
    auto t = std::make_unique<SpriteTexture>();
    t->main = picture;
    t->claimed = true;
    p.sizes.push_back(std::move(t));
    p.flat = true;
}

std::string SpriteTextures::PathProblem(const std::string& key)
{
    // Keys are names inside the sprites folder; sub-folders (the word
    // pictures of each language) are allowed, leaving it is not.
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string::npos || key.find("..") != std::string::npos)
        return "not a sprite key";
    return {};
}

SpriteTextures::Source& SpriteTextures::Load(const std::string& key)
{
    Source& p = pictures_[key];
    if (p.loaded) return p;
    p.loaded = true;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path svgPath = fs::path(dir_) / (key + ".svg");
    const fs::path pngPath = fs::path(dir_) / (key + ".png");
    std::string error = PathProblem(key);
    if (!error.empty()) {
    } else if (fs::is_regular_file(svgPath, ec)) {
        p.path = svgPath.string();
        ++parsedHere_;
        p.svg = SvgRasterizer::Load(p.path, &error);
        if (!p.svg) {
            error = svgPath.string() + ": " + error;
        } else {
            p.isSvg = true;
            p.width = p.svg->Width();
            p.height = p.svg->Height();
            KeepFlat(p, FlatRaster(*p.svg));
            // The parsed drawing is read again for each raster (rare, and
            // mostly at scene start): a scene's worth of drawings is not kept.
            p.svg.reset();
        }
    } else if (fs::is_regular_file(pngPath, ec)) {
        p.png = IMG_Load(pngPath.string().c_str());
        if (p.png) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(p.png, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(p.png);
            p.png = converted;
        }
        if (!p.png) error = pngPath.string() + ": " + IMG_GetError();
    } else {
        error = "no file " + svgPath.string() + " or .png";
    }
    if (!p.isSvg && !p.png) {
        p.missing = true;
        Log::Warning("sprite '" + key + "' missing (" + error + "); drawing a magenta placeholder");
    }
    return p;
}

bool SpriteTextures::IsMissing(const std::string& key) { return Load(key).missing; }

void SpriteTextures::NativeSize(const std::string& key, float& width, float& height)
{
    Source& p = Load(key);
    width = height = 0;
    if (p.isSvg) {
        width = p.width;
        height = p.height;
    } else if (p.png) {
        width = static_cast<float>(p.png->w);
        height = static_cast<float>(p.png->h);
    }
}

SpriteTexture* SpriteTextures::Make(Source& source, int width, int height)
{
    SDL_Surface* surface = nullptr;
    if (source.isSvg) {
        ++parsedHere_;
        if (auto svg = SvgRasterizer::Load(source.path, nullptr)) surface = svg->Rasterize(width, height);
    } else {
        // PNG art has one size: keep it and let the blit scale.
        if (!source.sizes.empty()) return source.sizes.front().get();
        surface = SDL_DuplicateSurface(source.png);
    }
    Picture picture = MakePicture(renderer_, surface, software_);
    if (!picture.Valid()) return nullptr;
    auto t = std::make_unique<SpriteTexture>();
    t->main = picture;
    source.sizes.push_back(std::move(t));
    return source.sizes.back().get();
}

namespace {
bool Exact(const SpriteTexture& t, int width, int height)
{
    return std::abs(t.main.width - width) <= 1 && std::abs(t.main.height - height) <= 1;
}
// A raster a little larger on both sides serves a smaller size of a large
// picture too: sprites are stretched to their rectangle anyway, so only the
// sampling differs (panels of several sizes share one raster).
constexpr long long ShareAbove = 1 << 18; // pixels
constexpr float ShareRatio = 1.7f;
bool Covers(const SpriteTexture& t, int width, int height)
{
    return t.main.width >= width && t.main.height >= height && static_cast<long long>(width) * height >= ShareAbove &&
           static_cast<float>(t.main.width) <= static_cast<float>(width) * ShareRatio &&
           static_cast<float>(t.main.height) <= static_cast<float>(height) * ShareRatio;
}
} // namespace

SpriteTexture* SpriteTextures::Made(Source& source, int width, int height, bool drawing)
{
    const double start = NowMs();
    SpriteTexture* made = Make(source, width, height);
    if (drawing) {
        rasterMsThisFrame_ += NowMs() - start;
        ++rasterizedThisFrame_;
        ++rasterizedWhileDrawing_;
    } else {
        ++prepared_;
    }
    if (made) {
        made->lastUsed = frame_;
        made->claimed = true;
    }
    return made;
}

void SpriteTextures::Prepare(const std::string& key, int width, int height)
{
    Source& p = Load(key);
    if (p.missing || width < 1 || height < 1) return;
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    for (auto& t : p.sizes)
        if (Exact(*t, width, height) || Covers(*t, width, height) || p.png || p.flat) {
            t->claimed = true;
            return;
        }
    Made(p, width, height, false);
}

void SpriteTextures::PrepareNow(const std::vector<Wanted>& wanted)
{
    Worker* worker = inStep_ ? nullptr : &StartWorker();
    if (!worker || worker->threads.empty()) {
        for (const Wanted& w : wanted) Prepare(w.key, w.width, w.height);
        return;
    }
    bool sent = false;
    for (const Wanted& w : wanted) {
        if (w.width < 1 || w.height < 1) continue;
        const int width = std::clamp(w.width, 1, MaxSide);
        const int height = std::clamp(w.height, 1, MaxSide);
        std::string path;
        bool describe = false;
        if (Known(w.key)) {
            Source& p = Load(w.key);
            if (p.missing) continue;
            if (std::any_of(p.sizes.begin(), p.sizes.end(), [&](const auto& t) {
                    return Exact(*t, width, height) || Covers(*t, width, height) || p.png || p.flat;
                })) {
                Prepare(w.key, width, height); // claims the raster it has
                continue;
            }
            path = p.isSvg ? p.path : std::string{};
        } else {
            path = SvgPathOf(w.key);
            describe = !path.empty();
        }
        if (path.empty()) {
            Prepare(w.key, width, height); // a PNG or a missing file: nothing to parse
            continue;
        }
        Worker::Job job;
        job.key = w.key;
        job.path = std::move(path);
        job.width = width;
        job.height = height;
        job.software = software_;
        job.describe = describe;
        job.urgent = true;
        worker->Add(std::move(job));
        sent = true;
    }
    if (!sent) return;
    worker->HelpWithUrgent();
    TakeFinished();
    // A drawing the worker could not read is read here, where it is logged.
    for (const Wanted& w : wanted) Prepare(w.key, w.width, w.height);
}

SpriteTexture* SpriteTextures::Get(const std::string& key, int width, int height, const std::string* standIn)
{
    queuedWidth_ = queuedHeight_ = 0;
    Source& p = Load(key);
    if (p.missing) return nullptr;
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    // Exact first; else the smallest raster at least this large; else the
    // largest, when it is near enough to be scaled up.
    SpriteTexture* larger = nullptr;
    SpriteTexture* largest = nullptr;
    SpriteTexture* nearest = nullptr;
    long nearestScore = 0;
    for (auto& t : p.sizes) {
        if (Exact(*t, width, height) || p.png || p.flat) {
            t->lastUsed = frame_;
            t->released = false;
            return t.get();
        }
        const long score = std::labs(t->main.width - width) + std::labs(t->main.height - height);
        if (!nearest || score < nearestScore) {
            nearest = t.get();
            nearestScore = score;
        }
        // Sprites are stretched to their rectangle, so any raster larger on
        // both sides serves (sampled down); the smallest such is the best.
        const long long area = static_cast<long long>(t->main.width) * t->main.height;
        if (t->main.width >= width && t->main.height >= height) {
            if (!larger || area < static_cast<long long>(larger->main.width) * larger->main.height) larger = t.get();
        } else if (!largest || area > static_cast<long long>(largest->main.width) * largest->main.height) {
            largest = t.get();
        }
    }
    SpriteTexture* use = larger;
    if (!use && largest && static_cast<float>(largest->main.width) * UpscaleAllowance >= static_cast<float>(width) &&
        static_cast<float>(largest->main.height) * UpscaleAllowance >= static_cast<float>(height))
        use = largest;
    if (!use) {
        // Nothing close: the size is made on the worker (with room to spare
        // when a scale animation outgrew what there is) and, until it comes,
        // the nearest raster, or the stand-in (what the image showed before),
        // is scaled. Only a picture never made at all is made here and now.
        if (nearest || standIn) {
            int w = width, h = height;
            if (largest || larger) {
                w = std::min(MaxSide, static_cast<int>(std::lround(static_cast<float>(width) * GrowthHeadroom)));
                h = std::min(MaxSide, static_cast<int>(std::lround(static_cast<float>(height) * GrowthHeadroom)));
            }
            PrepareAhead(key, w, h, false);
            queuedWidth_ = w;
            queuedHeight_ = h;
            ++notReady_;
            use = nearest;
            if (!use && standIn && *standIn != key) {
                auto it = pictures_.find(*standIn);
                if (it != pictures_.end())
                    for (auto& t : it->second.sizes)
                        if (!use || std::labs(t->main.width - width) < std::labs(use->main.width - width))
                            use = t.get();
            }
        }
    }
    if (use) {
        use->lastUsed = frame_;
        use->claimed = true;
        use->released = false;
        return use;
    }
    if (rasterMsThisFrame_ > RasterBudgetMs && !inStep_) {
        ++notReady_;
        return nullptr;
    }
    return Made(p, width, height, true);
}

const Picture* SpriteTextures::Grey(SpriteTexture& sprite)
{
    if (sprite.grey.Valid()) return &sprite.grey;
    if (!sprite.main.pixels) return nullptr;
    SDL_Surface* g = SDL_DuplicateSurface(sprite.main.pixels);
    if (!g) return nullptr;
    for (int y = 0; y < g->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(g->pixels) + y * g->pitch);
        for (int x = 0; x < g->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 lum = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
            row[x] = (p & 0xFF000000u) | (lum << 16) | (lum << 8) | lum;
        }
    }
    sprite.grey = MakePicture(renderer_, g, software_);
    return sprite.grey.Valid() ? &sprite.grey : nullptr;
}

const Picture* SpriteTextures::Glow(SpriteTexture& sprite, int pad)
{
    pad = std::clamp(pad, 1, 64);
    if (sprite.glow.Valid() && sprite.glowPad == pad) return &sprite.glow;
    if (!sprite.main.pixels) return nullptr;
    FreePicture(sprite.glow);
    const int w = sprite.main.width + 2 * pad, h = sprite.main.height + 2 * pad;
    std::vector<int> alpha(static_cast<size_t>(w * h), 0);
    const SDL_Surface* s = sprite.main.pixels;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            alpha[static_cast<size_t>((y + pad) * w + x + pad)] = static_cast<int>(row[x] >> 24);
    }
    // A blur of the silhouette, lifted so the rim is bright right at the edge.
    BoxBlur(alpha, w, h, std::max(1, pad / 2));
    BoxBlur(alpha, w, h, std::max(1, pad / 2));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            const Uint32 a = static_cast<Uint32>(std::min(255, alpha[static_cast<size_t>(y * w + x)] * 2));
            row[x] = (a << 24) | 0xFFFFFFu;
        }
    }
    sprite.glow = MakePicture(renderer_, out, software_);
    sprite.glowPad = pad;
    return sprite.glow.Valid() ? &sprite.glow : nullptr;
}

const Picture* SpriteTextures::SoftDot()
{
    if (softDot_.Valid()) return &softDot_;
    constexpr int N = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, N, N, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < N; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < N; ++x) {
            const float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            const Uint32 av = static_cast<Uint32>(std::lround(255 * std::min(1.0f, a * a * 1.6f)));
            row[x] = (av << 24) | 0xFFFFFFu;
        }
    }
    softDot_ = MakePicture(renderer_, s, software_);
    return softDot_.Valid() ? &softDot_ : nullptr;
}

void SpriteTextures::BeginFrame()
{
    ++frame_;
    TakeFinished();
    rasterMsThisFrame_ = 0;
    rasterizedThisFrame_ = 0;
    for (auto& [key, picture] : pictures_) {
        auto& sizes = picture.sizes;
        for (auto& t : sizes)
            if (!t->claimed && frame_ - t->lastUsed > (t->released ? 1 : EvictAfterFrames)) Free(*t);
        sizes.erase(std::remove_if(sizes.begin(), sizes.end(), [](const auto& t) { return !t->main.Valid(); }),
                    sizes.end());
    }
}

void SpriteTextures::PrepareAhead(const std::string& key, int width, int height, bool keep, bool apart)
{
    if (width < 1 || height < 1) return;
    width = std::clamp(width, 1, MaxSide);
    height = std::clamp(height, 1, MaxSide);
    std::string path;
    bool describe = false;
    if (!Known(key)) {
        // Never read here: the worker reads the drawing too, so not even its
        // size is parsed on the drawing thread.
        path = SvgPathOf(key);
        describe = !path.empty();
    }
    if (!describe) {
        Source& p = Load(key);
        if (p.missing) return;
        for (auto& t : p.sizes)
            if (Exact(*t, width, height) || (apart && Covers(*t, width, height)) || p.png || p.flat) {
                t->claimed = t->claimed || keep;
                return;
            }
        if (!p.isSvg) return;
        path = p.path;
    }
    Worker::Job job;
    job.key = key;
    job.path = std::move(path);
    job.width = width;
    job.height = height;
    job.claim = keep;
    job.grow = !apart;
    job.software = software_;
    job.describe = describe;
    StartWorker().Add(std::move(job));
}

void SpriteTextures::Describe(const std::string& key)
{
    if (Known(key)) return;
    std::string path = SvgPathOf(key);
    if (path.empty()) {
        Load(key); // a PNG, or missing (logged): nothing to parse
        return;
    }
    Worker::Job job;
    job.key = key;
    job.path = std::move(path);
    job.describe = true;
    job.software = software_;
    StartWorker().Add(std::move(job));
}

void SpriteTextures::DescribeAll()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root(dir_);
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
        // The walk's paths are the folder's own: no need to resolve links for each.
        std::string key = it->path().lexically_relative(root).replace_extension().generic_string();
        if (key.empty() || Known(key)) continue;
        Worker::Job job;
        job.key = std::move(key);
        job.path = it->path().string();
        job.describe = true;
        job.software = software_;
        StartWorker().Add(std::move(job));
    }
}

bool SpriteTextures::Known(const std::string& key) const
{
    const auto it = pictures_.find(key);
    return it != pictures_.end() && it->second.loaded;
}

std::string SpriteTextures::SvgPathOf(const std::string& key) const
{
    if (!PathProblem(key).empty()) return {};
    std::error_code ec;
    const std::filesystem::path svg = std::filesystem::path(dir_) / (key + ".svg");
    return std::filesystem::is_regular_file(svg, ec) ? svg.string() : std::string{};
}

SpriteTextures::Worker& SpriteTextures::StartWorker()
{
    if (!worker_) {
        // A few threads, never all of the machine: the game draws on one.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        worker_ = std::make_unique<Worker>(inStep_ ? 0 : static_cast<int>(std::clamp(cores / 4, 1u, 2u)));
    }
    return *worker_;
}

bool SpriteTextures::TakeDescribed()
{
    const bool any = described_;
    described_ = false;
    return any;
}

void SpriteTextures::TakeFinished(bool all)
{
    if (!worker_) return;
    auto& arrived = worker_->arrived;
    for (auto& job : worker_->Take()) arrived.push_back(std::move(job));
    // Pictures made from finished pixels (on a GPU: uploaded) within a small
    // share of the frame; the rest wait for the next one. What the frame
    // waited for (urgent) comes first, whatever the share.
    auto urgentLeft =
        std::stable_partition(arrived.begin(), arrived.end(), [](const Worker::Job& j) { return j.urgent; }) -
        arrived.begin();
    const double start = NowMs();
    while (!arrived.empty() && (all || inStep_ || urgentLeft > 0 || NowMs() - start < TakeBudgetMs)) {
        if (urgentLeft > 0) --urgentLeft;
        Worker::Job job = std::move(arrived.front());
        arrived.pop_front();
        Source& p = pictures_[job.key];
        if (job.describe && !p.loaded && job.ownWidth > 0 && job.ownHeight > 0) {
            p.loaded = true;
            p.isSvg = true;
            p.path = job.path;
            p.width = job.ownWidth;
            p.height = job.ownHeight;
            KeepFlat(p, std::exchange(job.flat, nullptr));
            described_ = true;
        }
        if (!p.loaded || p.flat || !job.result) {
            // Unreadable here too (the drawing thread's own read logs it), or
            // one colour: no raster of this size is needed.
            Worker::Drop(job);
            continue;
        }
        if (job.flat) SDL_FreeSurface(std::exchange(job.flat, nullptr)); // read once more, not needed
        Picture picture = MakePicture(renderer_, job.result, software_, job.opaque, std::move(job.runs));
        if (!picture.Valid()) continue;
        auto t = std::make_unique<SpriteTexture>();
        t->main = picture;
        t->claimed = job.claim;
        t->lastUsed = frame_;
        p.sizes.push_back(std::move(t));
        ++prepared_;
    }
}

void SpriteTextures::FinishAhead()
{
    if (worker_) worker_->Finish();
    TakeFinished(true);
}

bool SpriteTextures::AheadPending() const { return worker_ && worker_->Pending(); }

bool SpriteTextures::Has(const std::string& key) const
{
    const auto it = pictures_.find(key);
    return it != pictures_.end() && !it->second.sizes.empty();
}

void SpriteTextures::Release(const std::string& key)
{
    const auto it = pictures_.find(key);
    if (it == pictures_.end() || it->second.flat) return;
    for (auto& t : it->second.sizes) {
        t->claimed = false;
        t->released = true;
    }
}

void SpriteTextures::BeginScene()
{
    for (auto& [key, picture] : pictures_)
        if (!picture.flat)
            for (auto& t : picture.sizes) t->claimed = false;
}

size_t SpriteTextures::Bytes() const
{
    size_t n = 0;
    for (const auto& [key, picture] : pictures_)
        for (const auto& t : picture.sizes) n += t->main.Bytes() + t->grey.Bytes() + t->glow.Bytes();
    return n;
}

size_t SpriteTextures::TextureCount() const
{
    size_t n = 0;
    for (const auto& [key, picture] : pictures_) n += picture.sizes.size();
    return n;
}

} // namespace Platform::Sdl
