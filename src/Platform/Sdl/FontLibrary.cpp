/*
 * Settles on one regular and one bold font file at construction, then opens faces from them on
 * demand. Both constructors go through Resolve, which fills regular_ and bold_; Get reads those
 * paths later and keeps one face per weight and cut in faces_, resizing it in place. A returned
 * pointer is therefore shared by every size of that face and stays owned by the library. SDL_ttf
 * has to be running before the first Get and still be running when the destructor closes the
 * faces.
 */
#include "Platform/Sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>

#include "Platform/Log.h"

namespace Platform::Sdl {

namespace {
bool IsFile(const std::string& path)
{
    // The error_code overload keeps a path that cannot be examined from throwing; it just counts
    // as no file.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A font file that covers Hangul, Kana and Latin (when `cjk`), or any font.
std::string AskFontconfig(bool bold, bool cjk)
{
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    if (cjk) {
        FcCharSet* chars = FcCharSetCreate();
        // One sample per script: a Hangul syllable, a Hiragana, a Katakana, an ideograph and a
        // Latin letter.
        for (FcChar32 c : {FcChar32{0xAC00}, FcChar32{0x3042}, FcChar32{0x30AB}, FcChar32{0x65E5}, FcChar32{'A'}})
            FcCharSetAddChar(chars, c);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        // The pattern holds its own reference to the set, so ours can go.
        FcCharSetDestroy(chars);
    }
    // Fontconfig needs both substitutions, in this order, before FcFontMatch; null means the
    // current configuration.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* have = nullptr;
        // FcFontMatch returns the nearest font even when it lacks the requested characters, so a
        // CJK request checks the match itself and otherwise ends with an empty path.
        bool covers = !cjk;
        if (cjk && FcPatternGetCharSet(match, FC_CHARSET, 0, &have) == FcResultMatch)
            covers = FcCharSetHasChar(have, 0xAC00) && FcCharSetHasChar(have, 0x3042);
        // The file string belongs to the match, so it is copied before the match is destroyed.
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}
} // namespace

std::vector<std::string> FontLibrary::KnownPaths(bool bold)
{
    const char* name = bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
    return {std::string("/usr/share/fonts/opentype/noto/") + name, std::string("/usr/share/fonts/noto-cjk/") + name,
            std::string("/usr/share/fonts/google-noto-cjk/") + name, std::string("/usr/local/share/fonts/") + name};
}

FontLibrary::FontLibrary() { Resolve(KnownPaths(false), KnownPaths(true), true); }

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
{
    // One candidate per weight and no fontconfig: a bad regular path leaves no font, a bad bold
    // path falls back to regular.
    Resolve({std::move(regularPath)}, {std::move(boldPath)}, false);
}

void FontLibrary::Resolve(const std::vector<std::string>& regular, const std::vector<std::string>& bold,
                          bool askFontconfig)
{
    auto first = [](const std::vector<std::string>& list) {
        auto it = std::find_if(list.begin(), list.end(), IsFile);
        return it == list.end() ? std::string() : *it;
    };
    regular_ = first(regular);
    bold_ = first(bold);
    if (regular_.empty() && askFontconfig) {
        regular_ = AskFontconfig(false, true);
        if (regular_.empty()) {
            regular_ = AskFontconfig(false, false);
            if (!regular_.empty())
                Log::Warning("font: no font with Hangul and Kana found (install fonts-noto-cjk); using " + regular_ +
                             ", Korean and Japanese may show as boxes");
        }
    }
    // Bold asks only for a CJK font; a miss is settled below by reusing the regular file.
    if (bold_.empty() && askFontconfig) bold_ = AskFontconfig(true, true);
    if (regular_.empty()) {
        Log::Error("font missing (looked for " + (regular.empty() ? std::string("?") : regular.front()) +
                   "); text is drawn as magenta bars");
        return;
    }
    // Equal paths are also the sign by which Get folds bold requests into the regular faces.
    if (bold_.empty()) bold_ = regular_;
}

FontLibrary::~FontLibrary()
{
    for (auto& weight : faces_)
        for (Face& face : weight)
            if (face.font) TTF_CloseFont(face.font);
}

// Texts without a key (scores, numbers) take the Korean and English cut, so a
// game in English or Korean opens one cut only.
int FontLibrary::FaceIndex(const std::string& fontKey) { return fontKey == "Font_JA" ? 0 : 1; }

int FontLibrary::OpenFaces() const
{
    int open = 0;
    for (const auto& weight : faces_)
        for (const Face& face : weight) open += face.font ? 1 : 0;
    return open;
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize, int faceIndex)
{
    if (regular_.empty()) return nullptr;
    // Out-of-range requests are pulled in, not refused: size 0 becomes 4, 2000 becomes 512.
    pixelSize = std::clamp(pixelSize, 4, 512);
    faceIndex = std::clamp(faceIndex, 0, 1);
    // Both weights in one file share the regular face.
    if (bold_ == regular_) bold = false;
    Face& face = faces_[bold ? 1 : 0][faceIndex];
    if (!face.tried) {
        // Set before opening, so a failed file is not tried again on each call; later calls return
        // null at once.
        face.tried = true;
        const std::string& path = bold ? bold_ : regular_;
        // Every cut of the CJK collection has all the Hangul, Kana and Latin
        // glyphs we need; the language picks the cut whose shapes its readers
        // expect (Korean and Japanese forms of the shared ideographs and marks).
        face.font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
        // A file holding a single face has no index 1, so its first face fills this slot.
        if (!face.font && faceIndex != 0) face.font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
        face.size = pixelSize;
        if (face.font) {
            TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        } else if (!reportedOpenFailure_) {
            // The flag is shared by all weights and cuts, so only the first failure is logged.
            reportedOpenFailure_ = true;
            Log::Error("font '" + path + "' cannot be opened (" + TTF_GetError() + "); text is drawn as magenta bars");
        }
    }
    if (face.font && face.size != pixelSize) {
        // On failure face.size keeps the old value, so the next Get tries the resize again.
        if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
        face.size = pixelSize;
    }
    return face.font;
}

} // namespace Platform::Sdl
