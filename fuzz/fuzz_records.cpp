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
template <class T>
void ReadAs(const Json::Reader& document)
{
    T record{};
    if (!Json::Decode(document, record)) return;
    const std::string written = JsonParser::ToJson(record);
    const auto again = JsonParser::FromJson<T>(written);
    if (!again || !(*again == record) || JsonParser::ToJson(*again) != written) std::abort();
}

// Parsed once, then read as every record (what FromJson does for each).
void ReadAll(std::string_view text)
{
    const auto parsed = JsonParser::Parse(text);
    if (!parsed) return;
    const Json::Reader& document = *parsed;
    ReadAs<UserData>(document);
    ReadAs<UserSettingsData>(document);
    ReadAs<ClassicModeData>(document);
    ReadAs<JourneyModeData>(document);
    ReadAs<SpawnedShapesData>(document);
    ReadAs<ExistBlockData>(document);
    ReadAs<ExistGearData>(document);
    ReadAs<ExistBubbleData>(document);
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
