#pragma once
// LocalizedLabel: binds a text element to a tag. At start (manager ready)
// it remembers the language and refreshes: the tag's text, the style's font
// of the language, then onLocalizedCompleted. While enabled it follows
// OnLanguageChangedEvent; when enabled again after a change it missed while
// hidden, it refreshes 0.01 s later, or, with time stopped (a paused game),
// 0.05 s of real time later. An empty or blank tag leaves the text alone.
// A label on an element made before the manager started stays as it is
// until it is enabled again after start-up.
// LocalizedLabelValue1 / LocalizedLabelValue2 use the text as a format
// with "{0}" (and "{1}").
#include <string>

#include "Localization/LocalizationManager.h"
#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Event.h"

namespace Platform {
class Text;
}

namespace DrennGames::FrameWork {

class LocalizedLabel : public Platform::Component {
public:
    std::string txtTag;
    FontStyle _fontStyle = FontStyle::Large;
    Platform::Event<> onLocalizedCompleted;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Stores the tag without refreshing.
    void SetTag(const std::string& tagName) { txtTag = tagName; }
    void SetLocalizedText();
    void SetLocalizedColorText(Platform::Color color);
    bool IsInitialized() const { return initialized_; }
    int ShownLanguageIndex() const { return languageIndex_; }

protected:
    // The text to show for the tag's table text.
    virtual std::string Compose(const std::string& tableText) const { return tableText; }

private:
    Platform::Routine RefreshLaterAsync(bool timeStopped);
    Platform::Text* text_ = nullptr;
    bool initialized_ = false;
    int languageIndex_ = -1;
    int listener_ = 0;
};

// "{0}" / "{1}" of a composite format replaced by the values.
std::string FormatTagText(std::string format, const std::string& value1, const std::string& value2 = {});

class LocalizedLabelValue1 : public LocalizedLabel {
public:
    std::string _value1;
    void SetLocalizedText(const std::string& value)
    {
        _value1 = value;
        LocalizedLabel::SetLocalizedText();
    }
    using LocalizedLabel::SetLocalizedText;

protected:
    std::string Compose(const std::string& tableText) const override { return FormatTagText(tableText, _value1); }
};

class LocalizedLabelValue2 : public LocalizedLabel {
public:
    std::string _value1, _value2;
    void SetLocalizedText(const std::string& value1, const std::string& value2)
    {
        _value1 = value1;
        _value2 = value2;
        LocalizedLabel::SetLocalizedText();
    }
    using LocalizedLabel::SetLocalizedText;

protected:
    std::string Compose(const std::string& tableText) const override
    {
        return FormatTagText(tableText, _value1, _value2);
    }
};

} // namespace DrennGames::FrameWork
