#pragma once
// LocalizedText: the plain-text binding. Unlike LocalizedLabel it finds its
// text when created, follows language changes whenever it is enabled (manager
// or not), refreshes at start without asking whether the manager is ready,
// and keeps the element's font.
#include <string>

#include "Platform/Component.h"

namespace Platform {
class Text;
}

namespace DrennGames::FrameWork {

class LocalizedText : public Platform::Component {
public:
    std::string txtTag;

    void Awake() override;
    void Start() override { SetLocalizedText(); }
    void OnEnable() override;
    void OnDisable() override;
    void SetLocalizedText();
    Platform::Text* TextElement() const { return text_; }

private:
    Platform::Text* text_ = nullptr;
    int listener_ = 0;
};

} // namespace DrennGames::FrameWork
