#pragma once
// Text encryption of save data and shipped level files: AES-128-CBC with
// PKCS#7 padding, written as standard Base64 with padding.
//
// Key and IV are the same 16 bytes: DrennDefines::ENC_KEY() copied into 16
// zero bytes. A fixed key and IV make equal texts encrypt alike; the stored
// files depend on exactly this, so it stays.
//
// Decrypt gives no text for the empty string, for text that is not Base64,
// for bad padding and for a result that is not UTF-8 (a wrong key), so a
// caller never sees garbage. Encrypt takes UTF-8 text only (it raises
// std::invalid_argument otherwise), so the two agree on every byte string:
// what Encrypt accepts, Decrypt gives back byte for byte.
#include <optional>
#include <string>
#include <string_view>

namespace DrennGames {

class EncDec {
public:
    static std::string Encrypt(std::string_view text);
    static std::string Encrypt2(std::string_view text) { return Encrypt(text); }
    static std::optional<std::string> Decrypt(std::string_view text);
    static std::optional<std::string> Decrypt2(std::string_view text) { return Decrypt(text); }

    // The offset of the first byte that is not part of valid UTF-8, or npos.
    static size_t FirstInvalidUtf8(std::string_view text);

    // The two halves, for tests and tools.
    static std::string ToBase64(std::string_view bytes);
    // Strict standard Base64 (white space ignored); no value when malformed.
    static std::optional<std::string> FromBase64(std::string_view text);
};

} // namespace DrennGames
