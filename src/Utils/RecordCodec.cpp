/*
 * Turns stored text back into JSON text, or leaves a reason in `error`, which success does not
 * touch.
 */
#include "Utils/RecordCodec.h"

namespace DrennGames {

std::optional<std::string> RecordCodec::Decrypt(std::string_view stored, std::string& error)
{
    if (stored.empty()) {
        error = "the stored value is empty or not text";
        return std::nullopt;
    }
    // 1 MiB of JSON pads to 1048592 bytes, hence 1398124 of Base64.
    if (stored.size() > MaxStoredBytes) {
        error = "the stored value is " + std::to_string(stored.size()) + " bytes, more than a record can be";
        return std::nullopt;
    }
    auto plain = EncDec::Decrypt(stored);
    // Decrypt gives no reason, so decoding the Base64 again tells malformed text from failed
    // decryption.
    if (!plain)
        error = EncDec::FromBase64(stored) ? "the stored value does not decrypt with the game's key"
                                           : "the stored value is not Base64";
    return plain;
}

} // namespace DrennGames
