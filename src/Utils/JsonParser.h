#pragma once
// Reads and writes records as JSON text. ToJson writes the compact form kept
// in save data (members in field order, no white space); ToJsonIndented the
// readable form of the editor's level files.
//
// Every JSON text the game reads goes through Parse, which refuses text longer
// than the input's limit or nested deeper than MaxDepth before building
// anything, so a hostile file costs at most its own size in memory.
//
// FromJson reads leniently (see JsonFields.h) and gives no value when the text
// is not JSON of the requested shape (for a record: not an object). Read is
// the strict form for save data and level files: a wrongly typed member or an
// integer that does not fit its field is an error naming the member; with
// `issues` given, those are handed back instead for the caller to judge.
// Works for any record with WriteJson/ReadJson, and for vectors and optionals
// of them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Utils/JsonFields.h"

namespace DrennGames {

// What one kind of JSON input may be: its length in bytes and its nesting.
struct JsonLimits {
    size_t MaxBytes;
    int MaxDepth = 64;
};

class JsonParser {
public:
    using Limits = JsonLimits;
    static constexpr Limits StoredRecord{1u << 20}; // one save record (decrypted)
    static constexpr Limits LevelFile{4u << 20};    // one level, an editor file or a shipped asset
    static constexpr Limits ToolInput{16u << 20};   // scenarios, manifests, catalogues, board files
    static constexpr Limits AnyText = ToolInput;

    template <class T>
    static std::string ToJson(const T& value)
    {
        return Dump(Build(value), -1);
    }
    template <class T>
    static std::string ToJsonIndented(const T& value, int indent = 2)
    {
        return Dump(Build(value), indent);
    }

    template <class T>
    static std::optional<T> FromJson(std::string_view text, const Limits& limits = AnyText)
    {
        auto document = Parse(text, limits);
        if (!document) return std::nullopt;
        T value{};
        if (!Json::Decode(*document, value)) return std::nullopt;
        return value;
    }

    template <class T>
    static std::optional<T> Read(std::string_view text, const Limits& limits, std::string& error,
                                 std::vector<Json::Issue>* issues = nullptr)
    {
        auto document = Parse(text, limits, error);
        if (!document) return std::nullopt;
        T value{};
        Json::IssueScope scope;
        if (!Json::Decode(*document, value)) {
            error = "the JSON text is not of the expected shape (" + std::string(document->type_name()) + ")";
            return std::nullopt;
        }
        if (issues) {
            *issues = std::move(scope.Issues);
        } else if (!scope.Issues.empty()) {
            error = "member " + scope.Issues.front().Describe();
            return std::nullopt;
        }
        return value;
    }

    // The document itself, or no value (and why) when the text is not JSON or
    // is over the limits.
    static std::optional<Json::Reader> Parse(std::string_view text, const Limits& limits, std::string& error);
    static std::optional<Json::Reader> Parse(std::string_view text, const Limits& limits = AnyText)
    {
        std::string ignored;
        return Parse(text, limits, ignored);
    }
    static std::string Dump(const Json::Writer& document, int indent);

private:
    template <class T>
    static Json::Writer Build(const T& value)
    {
        Json::Writer document;
        Json::Encode(document, value);
        return document;
    }
};

} // namespace DrennGames
