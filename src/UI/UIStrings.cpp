/*
 * Looks up texts by tag, from the localisation manager if there is one and otherwise from an
 * English table cached here. Both Format versions go through Get, so they follow the same choice
 * of source and the same answer for an unknown tag.
 */
#include "UI/UIStrings.h"

#include <map>

#include "Localization/LocalizationManager.h"
#include "Localization/LocalizedLabel.h"
#include "Localization/StringTable.h"
#include "Platform/Engine.h"
#include "Platform/Resources.h"

namespace DrennGames::UI {

using FrameWork::LocalizationManager;

namespace {
// The English column of the running engine's table, read once per run.
const std::map<std::string, std::string>& EnglishFallback()
{
    static int generation = -1;
    static std::map<std::string, std::string> table;
    // A new engine generation drops the cached table and reads it again. The generation is noted
    // before loading, so a failed load leaves the table empty and is not tried again in that run.
    // With no current engine the table stays as it was.
    if (generation != Platform::Engine::Generation() && Platform::Engine::HasCurrent()) {
        generation = Platform::Engine::Generation();
        table.clear();
        FrameWork::CSV_LocalizeStringData data;
        std::string error;
        if (auto text = Platform::Engine::Current().Resources().LoadText("strings"))
            if (FrameWork::StringTable::Parse(*text, data, error)) table = FrameWork::StringTable::Column(data, "en");
    }
    return table;
}
} // namespace

std::string UIStrings::Get(const std::string& tag)
{
    // An empty tag means no text, so it does not come back as an unknown one.
    if (tag.empty()) return {};
    if (const LocalizationManager* manager = LocalizationManager::Instance())
        return manager->GetLocalizedTextForTag(tag);
    const auto& english = EnglishFallback();
    const auto it = english.find(tag);
    return it != english.end() ? it->second : LocalizationManager::UnknownText(tag);
}

std::string UIStrings::Format(const std::string& tag, const std::string& value)
{
    return FrameWork::FormatTagText(Get(tag), value);
}

std::string UIStrings::Format(const std::string& tag, const std::string& value1, const std::string& value2)
{
    return FrameWork::FormatTagText(Get(tag), value1, value2);
}

int UIStrings::LanguageIndex()
{
    const LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->currentLanguageIndex : 2;
}

} // namespace DrennGames::UI
