#pragma once
// Reads and writes records as JSON text. ToJson writes the compact form kept
// in save data (members in field order, no white space); ToJsonIndented the
// readable form of the editor's level files. FromJson reads either leniently
// (see JsonFields.h) and gives no value when the text is not JSON of the
// requested shape (for a record: not an object).
// Works for any record with WriteJson/ReadJson, and for vectors and optionals
// of them.
#include <optional>
#include <string>
#include <string_view>

#include "Utils/JsonFields.h"

namespace DrennGames {

class JsonParser {
public:
    template <class T> static std::string ToJson(const T& value) { return Dump(Build(value), -1); }
    template <class T> static std::string ToJsonIndented(const T& value, int indent = 2)
    {
        return Dump(Build(value), indent);
    }

    template <class T> static std::optional<T> FromJson(std::string_view text)
    {
        auto document = Parse(text);
        if (!document) return std::nullopt;
        T value{};
        if (!Json::Decode(*document, value)) return std::nullopt;
        return value;
    }

    // The document itself, or no value when the text is not JSON.
    static std::optional<Json::Reader> Parse(std::string_view text);
    static std::string Dump(const Json::Writer& document, int indent);

private:
    template <class T> static Json::Writer Build(const T& value)
    {
        Json::Writer document;
        Json::Encode(document, value);
        return document;
    }
};

} // namespace DrennGames
