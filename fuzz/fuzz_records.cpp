// Save data read from the store: any text must decrypt to text or to nothing,
// and any text must read as a record or as nothing, without a crash. What is
// read must write and read back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Entities/ClassicModeData.h"
#include "Entities/ExistBlockData.h"
#include "Entities/ExistBubbleData.h"
#include "Entities/ExistGearData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/SpawnedShapesData.h"
#include "Entities/UserData.h"
#include "Entities/UserSettingsData.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace DrennGames;

namespace {
template <class T> void ReadAs(std::string_view text)
{
    const auto record = JsonParser::FromJson<T>(text);
    if (!record) return;
    const std::string written = JsonParser::ToJson(*record);
    const auto again = JsonParser::FromJson<T>(written);
    if (!again || !(*again == *record) || JsonParser::ToJson(*again) != written) std::abort();
}

void ReadAll(std::string_view text)
{
    ReadAs<UserData>(text);
    ReadAs<UserSettingsData>(text);
    ReadAs<ClassicModeData>(text);
    ReadAs<JourneyModeData>(text);
    ReadAs<SpawnedShapesData>(text);
    ReadAs<ExistBlockData>(text);
    ReadAs<ExistGearData>(text);
    ReadAs<ExistBubbleData>(text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAll(text);
    if (const auto plain = EncDec::Decrypt(text)) {
        ReadAll(*plain);
        // Whatever decrypts encrypts back to the canonical Base64 of the same bytes.
        if (EncDec::Decrypt(EncDec::Encrypt(*plain)) != plain) std::abort();
    }
    return 0;
}
