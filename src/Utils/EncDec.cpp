/*
 * Turns UTF-8 text into encrypted Base64 and back through OpenSSL. Encrypt checks the text, runs
 * the cipher and encodes the bytes; Decrypt undoes the steps in reverse order and checks the text
 * last. Both take their key from KeyBytes, so a changed setting leaves earlier output unreadable.
 * Encrypt throws on failure, while Decrypt returns no value.
 */
#include "Utils/EncDec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

#include "Core/DrennDefines.h"

namespace DrennGames {

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// A setting longer than 16 characters is cut: of 20, the last four have no effect. One of 10
// leaves six zero bytes at the end.
std::array<unsigned char, 16> KeyBytes()
{
    std::array<unsigned char, 16> key{};
    const std::string setting = Defines::DrennDefines::ENC_KEY();
    for (size_t i = 0; i < setting.size() && i < key.size(); ++i) key[i] = static_cast<unsigned char>(setting[i]);
    return key;
}

// '=' is left out on purpose: FromBase64 counts the padding at the end separately, so an '='
// anywhere earlier is refused.
constexpr std::array<bool, 256> Base64Alphabet = [] {
    std::array<bool, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c) table[static_cast<size_t>(c)] = true;
    for (int c = '0'; c <= '9'; ++c) table[static_cast<size_t>(c)] = true;
    table['+'] = table['/'] = true;
    return table;
}();

// The cast matters where char is signed: a byte above 0x7F would otherwise be a negative index.
bool IsBase64Char(char c) { return Base64Alphabet[static_cast<unsigned char>(c)]; }

// Returns the offset of the lead byte of a bad sequence, not of the byte that broke it: 61 C3 28
// gives 1, though 28 is the wrong one.
size_t FirstInvalid(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the top bits, and each later byte adds six: C3 A9
        // becomes 0x03 << 6 | 0x29 = 0xE9. C0 80 comes out as 0, below the 0x80 where two-byte
        // forms start, and is refused.
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else
            return i;
        // A sequence cut off by the end of the text is invalid; testing here keeps the loop below
        // inside the view.
        if (i + len > s.size()) return i;
        for (size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += len;
    }
    return std::string_view::npos;
}

bool IsValidUtf8(std::string_view s) { return FirstInvalid(s) == std::string_view::npos; }

} // namespace

std::string EncDec::ToBase64(std::string_view bytes)
{
    // Four characters for every three bytes begun: 16 bytes give 4 * 6 = 24. EVP_EncodeBlock also
    // writes a closing NUL, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> EncDec::FromBase64(std::string_view text)
{
    // Stored values never hold white space; copy only when some must go.
    std::string clean;
    const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    if (std::any_of(text.begin(), text.end(), isSpace)) {
        clean.reserve(text.size());
        for (char c : text)
            if (!isSpace(c)) clean.push_back(c);
        // The view now points into clean, which therefore has to live until the function returns.
        text = clean;
    }
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    // Only the last one or two characters may be padding.
    for (size_t i = 0; i + padding < text.size(); ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    if (text.empty()) return out;
    // The returned length counts padding as decoded bytes: 24 characters ending in "==" give 18,
    // and taking off 2 leaves the real 16.
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) < padding) return std::nullopt;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

size_t EncDec::FirstInvalidUtf8(std::string_view text) { return FirstInvalid(text); }

std::string EncDec::Encrypt(std::string_view text)
{
    if (!IsValidUtf8(text)) throw std::invalid_argument("EncDec::Encrypt takes UTF-8 text only");
    const auto key = KeyBytes();
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 spare are enough: 5 bytes become 16, and 16 become 32.
    std::string cipher(text.size() + 16, '\0');
    int len1 = 0, len2 = 0;
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), key.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out, &len1, reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out + len1, &len2) != 1)
        throw std::runtime_error("AES encryption failed");
    cipher.resize(static_cast<size_t>(len1) + static_cast<size_t>(len2));
    return ToBase64(cipher);
}

std::optional<std::string> EncDec::Decrypt(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    const auto cipher = FromBase64(text);
    // CBC output is whole 16-byte blocks and even an empty text makes one, so any other length
    // cannot come from Encrypt.
    if (!cipher || cipher->empty() || cipher->size() % 16 != 0) return std::nullopt;
    const auto key = KeyBytes();
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string plain(cipher->size() + 16, '\0');
    int len1 = 0, len2 = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), key.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &len1, reinterpret_cast<const unsigned char*>(cipher->data()),
                          static_cast<int>(cipher->size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + len1, &len2) != 1)
        return std::nullopt;
    plain.resize(static_cast<size_t>(len1) + static_cast<size_t>(len2));
    // A wrong key can pass the padding check by chance, since a last byte of 01 is enough, so the
    // text itself is tested too.
    if (!IsValidUtf8(plain)) return std::nullopt;
    return plain;
}

} // namespace DrennGames
