#pragma once
// The stored form of a save record: its compact JSON, encrypted (EncDec), as
// Base64 text. Everything that writes or reads a stored record goes through
// this pair, so the game, its tools and the tests agree on the form.
//
// Decode is strict: a value too large for a record, not Base64, not of the
// game's key, not JSON, nested too deep or not an object gives no record and
// a reason. With `issues` given, wrongly typed or out-of-range members are
// handed back for the caller to judge; without, the first is the reason.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

namespace DrennGames {

class RecordCodec {
public:
    // The longest stored text a record of StoredRecord's size can give (Base64 of the padded cipher).
    static constexpr size_t MaxStoredBytes = (JsonParser::StoredRecord.MaxBytes + 16) / 3 * 4 + 4;

    template <class T>
    static std::string Encode(const T& record)
    {
        return EncDec::Encrypt(JsonParser::ToJson(record));
    }

    template <class T>
    static std::optional<T> Decode(std::string_view stored, std::string& error,
                                   std::vector<Json::Issue>* issues = nullptr)
    {
        const auto plain = Decrypt(stored, error);
        if (!plain) return std::nullopt;
        std::string why;
        auto record = JsonParser::Read<T>(*plain, JsonParser::StoredRecord, why, issues);
        if (!record) error = "the decrypted text is not a JSON record: " + why;
        return record;
    }
    template <class T>
    static std::optional<T> Decode(std::string_view stored)
    {
        std::string ignored;
        return Decode<T>(stored, ignored);
    }

    // The JSON text of a stored value, or no text and why.
    static std::optional<std::string> Decrypt(std::string_view stored, std::string& error);
};

} // namespace DrennGames
