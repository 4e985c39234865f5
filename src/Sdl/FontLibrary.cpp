#include "Sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>

#include "Platform/Log.h"

namespace Platform::Sdl {

namespace {
bool IsFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Sample characters of each script the game's texts use: every Latin letter
// and digit (a CJK fallback font may carry the ideographs but not these), and
// the common Hangul syllables and Kana of our strings.
struct Script {
    const char* name;
    std::vector<char32_t> samples;
};
const std::vector<Script>& Scripts()
{
    static const std::vector<Script> scripts = [] {
        Script latin{"Latin letters", {}}, digits{"digits", {}};
        for (char32_t c = 'A'; c <= 'Z'; ++c) latin.samples.push_back(c);
        for (char32_t c = 'a'; c <= 'z'; ++c) latin.samples.push_back(c);
        for (char32_t c = '0'; c <= '9'; ++c) digits.samples.push_back(c);
        return std::vector<Script>{
            latin, digits, {"Hangul", {0xAC00, 0xB4DC, 0xC5B4, 0xD55C}}, {"Kana", {0x3042, 0x3093, 0x30AB, 0x30F3}}};
    }();
    return scripts;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// A font file that covers every script of the game (when `cjk`), or any font.
std::string AskFontconfig(bool bold, bool cjk)
{
    if (!FcInit()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    if (cjk) {
        FcCharSet* chars = FcCharSetCreate();
        for (const Script& script : Scripts())
            for (char32_t c : script.samples) FcCharSetAddChar(chars, c);
        FcCharSetAddChar(chars, 0x65E5);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        FcCharSetDestroy(chars);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* have = nullptr;
        bool covers = !cjk;
        if (cjk && FcPatternGetCharSet(match, FC_CHARSET, 0, &have) == FcResultMatch)
            covers = FontLibrary::MissingScripts([have](char32_t c) { return FcCharSetHasChar(have, c); }).empty();
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}
} // namespace

std::vector<std::string> FontLibrary::MissingScripts(const std::function<bool(char32_t)>& has)
{
    std::vector<std::string> missing;
    for (const Script& script : Scripts())
        if (!std::all_of(script.samples.begin(), script.samples.end(), has)) missing.emplace_back(script.name);
    return missing;
}

std::vector<std::string> FontLibrary::MissingScriptsOf(const std::string& file)
{
    int count = 0;
    FcPattern* face = IsFile(file) && FcInit()
                          ? FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count)
                          : nullptr;
    FcCharSet* have = nullptr;
    if (!face || FcPatternGetCharSet(face, FC_CHARSET, 0, &have) != FcResultMatch) have = nullptr;
    auto missing = MissingScripts([have](char32_t c) { return have != nullptr && FcCharSetHasChar(have, c); });
    if (face) FcPatternDestroy(face);
    return missing;
}

std::vector<std::string> FontLibrary::KnownPaths(bool bold)
{
    const char* name = bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
    return {std::string("/usr/share/fonts/opentype/noto/") + name, std::string("/usr/share/fonts/noto-cjk/") + name,
            std::string("/usr/share/fonts/google-noto-cjk/") + name, std::string("/usr/local/share/fonts/") + name};
}

FontLibrary::FontLibrary() { Resolve(KnownPaths(false), KnownPaths(true), true); }

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
{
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
        if (regular_.empty()) regular_ = AskFontconfig(false, false);
    }
    if (bold_.empty() && askFontconfig) bold_ = AskFontconfig(true, true);
    if (regular_.empty()) {
        Log::Error("font missing (looked for " + (regular.empty() ? std::string("?") : regular.front()) +
                   "); text is drawn as magenta bars");
        return;
    }
    if (bold_.empty()) bold_ = regular_;
    // Whatever was found, say what it cannot draw: a fallback font that lacks
    // Latin letters and digits draws English and every score as boxes.
    if (const auto missing = MissingScriptsOf(regular_); !missing.empty())
        Log::Warning("font: " + regular_ + " has no " + Joined(missing) +
                     " (install fonts-noto-cjk); those texts show as boxes");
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
    pixelSize = std::clamp(pixelSize, 4, 512);
    faceIndex = std::clamp(faceIndex, 0, 1);
    // Both weights in one file share the regular face.
    if (bold_ == regular_) bold = false;
    Face& face = faces_[bold ? 1 : 0][faceIndex];
    if (!face.tried) {
        face.tried = true;
        const std::string& path = bold ? bold_ : regular_;
        // Every cut of the CJK collection has all the Hangul, Kana and Latin
        // glyphs we need; the language picks the cut whose shapes its readers
        // expect (Korean and Japanese forms of the shared ideographs and marks).
        face.font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
        if (!face.font && faceIndex != 0) face.font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
        face.size = pixelSize;
        if (face.font) {
            TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        } else if (!reportedOpenFailure_) {
            reportedOpenFailure_ = true;
            Log::Error("font '" + path + "' cannot be opened (" + TTF_GetError() + "); text is drawn as magenta bars");
        }
    }
    if (face.font && face.size != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) return nullptr;
        face.size = pixelSize;
    }
    return face.font;
}

} // namespace Platform::Sdl
