/*
 * Checks that Korean, Japanese and English text is drawn with real glyphs, and that a font lacking
 * a script is reported. The glyph test renders single code points with SDL_ttf and compares them
 * with the box of a missing character. The node tests put Text components on a canvas, draw it
 * offscreen and read back pixels and renderer counts. The last two tests need no canvas: they ask
 * FontLibrary which scripts a predicate or a font file lacks, and what its constructor logs.
 */
#include <SDL.h>
#include <SDL_ttf.h>

#include <cctype>
#include <filesystem>
#include <functional>

#include "Platform/Log.h"
#include "Platform/Text.h"
#include "Sdl/FontLibrary.h"
#include "SdlTestSupport.h"

using namespace Platform;
using namespace SdlTest;

namespace {

// The whole string goes to a Text node, while the code points are rendered one at a time. They
// leave out the space and repeated characters, so "Classic mode" lists its s and c once.
struct Sample {
    const char* language;
    const char* utf8;
    std::vector<char32_t> codepoints;
};
const std::vector<Sample>& Samples()
{
    static const std::vector<Sample> samples = {
        {"Korean", "클래식 모드", {U'클', U'래', U'식', U'모', U'드'}},
        {"Japanese", "クラシックモード", {U'ク', U'ラ', U'シ', U'ッ', U'モ', U'ー', U'ド'}},
        {"English", "Classic mode", {U'C', U'l', U'a', U's', U'i', U'c', U'm', U'o', U'd', U'e'}},
    };
    return samples;
}

// Counts the pixels whose alpha is above 64, so faint antialiased edges do not count. Pixels are
// read as Uint32, which fits the 32-bit surfaces the Blended calls return.
int Ink(SDL_Surface* s)
{
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            // The pitch is in bytes and may exceed the row's width, so the row is found on a byte
            // pointer before the cast to pixels.
            SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x], s->format, &r, &g,
                        &b, &a);
            n += a > 64;
        }
    return n;
}

// Fraction of pixels that differ between two glyph pictures (1 when the sizes differ).
double Difference(SDL_Surface* a, SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h) return 1.0;
    int differ = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Uint8 r, g, bl, aa, ab;
            SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch)[x], a->format, &r, &g,
                        &bl, &aa);
            SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch)[x], b->format, &r, &g,
                        &bl, &ab);
            // Only alpha is compared, as both glyphs are rendered in white. The Uint8 values are
            // promoted to int, so the subtraction cannot wrap.
            differ += std::abs(aa - ab) > 64;
        }
    return double(differ) / (a->w * a->h);
}

class TextTest : public OffscreenFixture {};

} // namespace

// Every glyph of the three languages is in the font and is not the
// font's empty-box glyph (what a missing character would show).
TEST_F(TextTest, KoreanJapaneseAndEnglishGlyphsAreRealGlyphs)
{
    Sdl::FontLibrary fonts;
    ASSERT_TRUE(fonts.HasFont()) << "no font found; install fonts-noto-cjk";
    for (bool bold : {false, true}) {
        TTF_Font* font = fonts.Get(bold, 48);
        ASSERT_NE(font, nullptr);
        // U+10FFFD is a private-use code point that stands in for a character the font does not
        // have; its picture is what each sample glyph must differ from.
        SDL_Surface* tofu = TTF_RenderGlyph32_Blended(font, 0x10FFFD, {255, 255, 255, 255});
        ASSERT_NE(tofu, nullptr);
        for (const Sample& s : Samples())
            for (char32_t cp : s.codepoints) {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << s.language << " U+" << std::hex << unsigned(cp);
                SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, cp, {255, 255, 255, 255});
                ASSERT_NE(glyph, nullptr);
                EXPECT_GT(Ink(glyph), 20) << s.language << " U+" << std::hex << unsigned(cp) << " is empty";
                // Pictures of different sizes count as 1.0 and pass at once; for equal sizes more
                // than 5% of the pixels must differ.
                EXPECT_GT(Difference(glyph, tofu), 0.05)
                    << s.language << " U+" << std::hex << unsigned(cp) << " is a box";
                SDL_FreeSurface(glyph);
            }
        SDL_FreeSurface(tofu);
    }
}

// The three labels sit 200 apart, at y 300, 100 and -100, and are 100 high, so their rectangles do
// not overlap and ink found in one belongs to that language.
TEST_F(TextTest, TextNodesInEachLanguageLeaveInkInTheirRectangles)
{
    Node* canvas = engine->CreateCanvas("Canvas");
    float y = 300;
    for (const Sample& s : Samples()) {
        Node* n = canvas->CreateChild(s.language);
        n->SetAnchoredPosition({0, y});
        n->SetSizeDelta({600, 100});
        auto* text = n->AddComponent<Text>();
        text->Value = s.utf8;
        text->FontSize = 60;
        text->SetColor(Color::White());
        y -= 200;
    }
    auto& renderer = Draw();
    EXPECT_EQ(renderer.LastStats().texts, 3);
    EXPECT_EQ(renderer.LastStats().placeholders, 0);
    y = 300;
    for (const Sample& s : Samples()) {
        int bright = 0;
        // Walks the 600 by 100 rectangle around the label's centre, 60000 samples, of which more
        // than 600, or 1%, must be near white.
        for (int dy = -50; dy < 50; ++dy)
            for (int dx = -300; dx < 300; ++dx) {
                const Rgba p = At(float(dx), y + float(dy));
                bright += p.r > 180 && p.g > 180 && p.b > 180;
            }
        EXPECT_GT(bright, 600) << s.language;
        y -= 200;
    }
}

TEST_F(TextTest, MissingFontIsOneLogLineAndAMagentaBar)
{
    LogCapture log;
    // The capture above is already in place here, because a FontLibrary logs about its files while
    // it is constructed. Both weights name the same absent file, yet one line is expected.
    fonts = std::make_shared<Sdl::FontLibrary>("/nonexistent/plorrix.ttc", "/nonexistent/plorrix.ttc");
    Node* canvas = engine->CreateCanvas("Canvas");
    Node* n = canvas->CreateChild("Label");
    n->SetSizeDelta({400, 80});
    n->AddComponent<Text>()->Value = "점수";
    auto& renderer = Draw(3);
    EXPECT_EQ(log.CountMentioning("/nonexistent/plorrix.ttc"), 1);
    EXPECT_EQ(renderer.LastStats().placeholders, 1);
    const Rgba p = At(0, 0);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 255);
}

// The font check covers what English and the scores need too: a CJK fallback
// font without Latin letters or digits would draw them as boxes.
TEST(FontCheckTest, NamesEveryScriptTheFontLacks)
{
    auto range = [](char32_t low, char32_t high) { return [=](char32_t c) { return c >= low && c <= high; }; };
    struct Case {
        const char* what;
        std::function<bool(char32_t)> has;
        std::vector<std::string> missing;
    };
    // The expected names are compared as an ordered list: Latin letters, digits, Hangul, Kana. A
    // script held only in part counts as missing, as the upper case row shows.
    const std::vector<Case> cases{
        {"everything", [](char32_t) { return true; }, {}},
        {"nothing", [](char32_t) { return false; }, {"Latin letters", "digits", "Hangul", "Kana"}},
        {"CJK without Latin", [](char32_t c) { return c >= 0x3000 || (c >= '0' && c <= '9'); }, {"Latin letters"}},
        {"CJK and letters, no digits", [](char32_t c) { return c >= 0x3000 || std::isalpha(int(c)); }, {"digits"}},
        {"Latin only", range(0x20, 0x7E), {"Hangul", "Kana"}},
        {"Hangul only", range(0xAC00, 0xD7A3), {"Latin letters", "digits", "Kana"}},
        {"upper case only", range('A', 'Z'), {"Latin letters", "digits", "Hangul", "Kana"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Sdl::FontLibrary::MissingScripts(c.has), c.missing) << c.what;
}

TEST(FontCheckTest, AFontWithoutHangulAndKanaIsLoggedByName)
{
    const std::string latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << "no " << latinOnly;
    EXPECT_EQ(Sdl::FontLibrary::MissingScriptsOf(latinOnly), (std::vector<std::string>{"Hangul", "Kana"}));
    EXPECT_TRUE(Sdl::FontLibrary::MissingScriptsOf(Sdl::FontLibrary::KnownPaths(false).front()).empty());
    // A file that cannot be opened lacks all four scripts.
    EXPECT_EQ(Sdl::FontLibrary::MissingScriptsOf("/nonexistent/plorrix.ttc").size(), 4u);

    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one is put back before the assertions
    // that could leave the test early.
    const auto previous =
        Platform::Log::SetSink([&lines](Platform::Log::Level, std::string_view line) { lines.emplace_back(line); });
    {
        // Constructing the library is enough to log. The same file serves both weights and still
        // gives a single line.
        Sdl::FontLibrary fonts(latinOnly, latinOnly);
    }
    {
        // A font with all the scripts adds no line, so the count below stays at one.
        Sdl::FontLibrary fonts(Sdl::FontLibrary::KnownPaths(false).front(), Sdl::FontLibrary::KnownPaths(true).front());
    }
    Platform::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "font: " + latinOnly + " has no Hangul and Kana (install fonts-noto-cjk); those texts show as boxes");
}
