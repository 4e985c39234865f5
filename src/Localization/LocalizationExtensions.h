#pragma once
// LocalizationExtensions: one-call helpers for code that builds its own texts
// (formatted values, notification titles) and for re-binding an element.
#include <string>

namespace Platform {
class Image;
class Node;
class Text;
} // namespace Platform

namespace DrennGames::FrameWork {

struct LocalizationExtensions {
    // With a LocalizedText (or LocalizedLabel) on the element: new tag, refreshed.
    static void SetTag(Platform::Text* txt, const std::string& localizedTag);
    // The same for the text element of a UI object (itself or its "Caption").
    static void SetTag(Platform::Node* uiObject, const std::string& localizedTag);
    static void SetLocalizedTextForTag(Platform::Text* txt, const std::string& tag);
    static void SetLocalizedTextForTagValue1(Platform::Text* txt, const std::string& tag, const std::string& value1);
    static void SetLocalizedTextForTagValue2(Platform::Text* txt, const std::string& tag, const std::string& value1,
                                             const std::string& value2);
    // Leaves the image as it is when the language has no picture for the tag.
    static void SetLocalizedImageForTag(Platform::Image* image, const std::string& tag);
    static void SetText(Platform::Text* txt, const std::string& thisText);
    // The tag's text now (manager or not: "<tag>: Unknown" without one).
    static std::string Text(const std::string& tag);
};

} // namespace DrennGames::FrameWork
