#!/usr/bin/env python3
"""Writes the word pictures of each language under
assets/sprites/LocalizedImages/<EN|KO|JA>/ from the English sprite: the same
art with the words of that language, the font cut of that language and a
size that keeps the words inside the picture."""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "sprites"
# tag: {code: (words, font size)}
WORDS = {
    "title_game_over": {"EN": ("GAME OVER", 77), "KO": ("게임 오버", 77), "JA": ("ゲームオーバー", 66)},
    "title_best": {"EN": ("BEST!", 77), "KO": ("최고 기록!", 64), "JA": ("ベスト!", 70)},
    "title_clear": {"EN": ("CLEAR!", 77), "KO": ("클리어!", 77), "JA": ("クリア!", 77)},
}
FONTS = {"EN": "'Noto Sans CJK KR'", "KO": "'Noto Sans CJK KR'", "JA": "'Noto Sans CJK JP'"}


def main() -> None:
    for tag, languages in WORDS.items():
        source = (ROOT / f"{tag}.svg").read_text(encoding="utf-8")
        for code, (words, size) in languages.items():
            svg = re.sub(r'(<text[^>]*>)[^<]*', lambda m: m.group(1) + words, source, count=1)
            svg = re.sub(r'(<text[^>]*?)font-size="[0-9.]+"', rf'\g<1>font-size="{size}"', svg, count=1)
            svg = re.sub(r"(<text[^>]*?)font-family=\"[^\"]*\"", rf'\g<1>font-family="{FONTS[code]}, sans-serif"', svg, count=1)
            out = ROOT / "LocalizedImages" / code / f"{tag}.svg"
            out.parent.mkdir(parents=True, exist_ok=True)
            out.write_text(svg, encoding="utf-8")
            print(f"wrote {out.relative_to(ROOT.parent.parent)}")


if __name__ == "__main__":
    main()
