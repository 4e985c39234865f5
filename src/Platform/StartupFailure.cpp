#include "Platform/StartupFailure.h"

#include "Platform/Preferences/PreferenceStoreError.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"

namespace Platform {

void StartupFailure::Tell(const std::string& line, MessageBox* box, std::FILE* err)
{
    std::fprintf(err, "plorrix: %s\n", line.c_str());
    std::fflush(err);
    if (!box) return;
    // The box is read on its own: a sentence, not the tail of a terminal line.
    std::string sentence = line;
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    box->ShowError(Title, sentence);
}

std::unique_ptr<PreferenceStore> StartupFailure::OpenSaveData(MessageBox* box, std::FILE* err)
{
    try {
        return SqlitePreferenceStore::OpenInDataFolder();
    } catch (const PreferenceStoreError& e) {
        Tell(std::string("cannot open the save data: ") + e.what(), box, err);
        return nullptr;
    }
}

} // namespace Platform
