/*
 * Keeps a group of texts at one common font size. Group collects the texts and fits them at once;
 * LateUpdate then compares a signature of the contents with the one last measured and refits only
 * on a difference.
 */
#include "UI/SharedFontSize.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Platform/Node.h"
#include "Platform/Text.h"
#include "Platform/TextMeasure.h"

namespace DrennGames::UI {

namespace {
std::string Signature(const std::vector<Platform::Text*>& texts)
{
    // Box sizes are not part of the signature, so a resized box needs a direct call to Refit.
    std::string s = std::to_string(Platform::TextMeasure::Generation()) + '\x1d';
    for (const Platform::Text* t : texts) s += t->Value + '\x1f' + t->FontKey + '\x1e';
    return s;
}
} // namespace

SharedFontSize* SharedFontSize::Group(Platform::Node* host, std::vector<Platform::Text*> texts, float fontSize)
{
    auto* group = host->AddComponent<SharedFontSize>();
    std::erase(texts, nullptr);
    group->texts = std::move(texts);
    group->largest = fontSize;
    group->Refit();
    return group;
}

void SharedFontSize::Refit()
{
    measured = Signature(texts);
    float fit = largest;
    for (Platform::Text* t : texts) {
        // Widths grow with the size: measured at the size it has, scaled to the largest.
        const float now = t->FontSize > 0.0f ? t->FontSize : largest;
        // A text 300 wide at size 20 counts as 600 at a largest of 40; in a box of 450 it brings
        // the group to 30.
        const float width = Platform::TextMeasure::Size(*t).x * largest / now;
        const float box = t->GetNode()->SizeDelta().x;
        if (width > box && width > 0.0f) fit = std::min(fit, largest * box / width);
    }
    size = std::floor(fit);
    for (Platform::Text* t : texts) t->FontSize = size;
}

void SharedFontSize::LateUpdate()
{
    if (Signature(texts) != measured) Refit();
}

} // namespace DrennGames::UI
