#pragma once
// FontLibrary: the fonts of the game's text. Korean, Japanese and English
// must all come out, so it looks for Noto Sans CJK (regular and bold) at the
// Debian paths, then asks fontconfig for any font with Latin letters, digits,
// Hangul and Kana, then for any font at all. The font taken is checked for
// all four; what it lacks is logged (those texts show as boxes). With no font
// file at all it logs one line and Text draws a magenta placeholder bar.
// One face is opened per file (regular, bold) and sized for each use with
// TTF_SetFontSize: a face per size would hold a copy of the CJK font each.
#include <functional>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace Platform::Sdl {

class FontLibrary {
public:
    // Searches the usual places (see above).
    FontLibrary();
    // Only these files, in order (regular, bold); for tests and --font.
    FontLibrary(std::string regularPath, std::string boldPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool HasFont() const { return !regular_.empty(); }
    const std::string& RegularPath() const { return regular_; }
    const std::string& BoldPath() const { return bold_; }
    // The face at this pixel size, valid until the next Get; null when no
    // font could be opened (already logged). `face` is the cut of the
    // collection (FaceIndex); a font file without it uses its first.
    TTF_Font* Get(bool bold, int pixelSize, int face = 0);
    // The cut of Noto Sans CJK for a text's font key: "Font_JA" the Japanese
    // cut (0), "Font_KO_EN" the Korean cut (1, also for English); the
    // default (empty key) is the Korean cut.
    static int FaceIndex(const std::string& fontKey);
    int OpenFaces() const;

    // Which of the game's scripts ("Latin letters", "digits", "Hangul", "Kana")
    // a font lacks, given whether it has a character; empty when it has all.
    static std::vector<std::string> MissingScripts(const std::function<bool(char32_t)>& has);
    // The same for a font file (its first face), read by fontconfig; a file
    // that cannot be read lacks everything.
    static std::vector<std::string> MissingScriptsOf(const std::string& file);

    // The Noto Sans CJK files we ship against, in search order.
    static std::vector<std::string> KnownPaths(bool bold);

private:
    void Resolve(const std::vector<std::string>& regular, const std::vector<std::string>& bold, bool askFontconfig);
    std::string regular_, bold_;
    struct Face {
        TTF_Font* font = nullptr;
        bool tried = false;
        int size = 0;
    };
    // One face per weight (regular, bold) and cut (Japanese, Korean), resized as asked.
    Face faces_[2][2];
    bool reportedOpenFailure_ = false;
};

} // namespace Platform::Sdl
