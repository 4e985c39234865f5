#include "Utils/JsonParser.h"

namespace DrennGames {

namespace {
// The deepest nesting of arrays and objects, found without building anything;
// stops counting once past `limit`. Brackets inside strings do not count.
int NestingDepth(std::string_view text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}
} // namespace

std::optional<Json::Reader> JsonParser::Parse(std::string_view text, const Limits& limits, std::string& error)
{
    if (text.size() > limits.MaxBytes) {
        error = "the JSON text is " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(limits.MaxBytes) + " this input may have";
        return std::nullopt;
    }
    if (NestingDepth(text, limits.MaxDepth) > limits.MaxDepth) {
        error = "the JSON text is nested more than " + std::to_string(limits.MaxDepth) + " levels deep";
        return std::nullopt;
    }
    auto document = Json::Reader::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (document.is_discarded()) {
        error = "the text is not valid JSON";
        return std::nullopt;
    }
    return document;
}

std::string JsonParser::Dump(const Json::Writer& document, int indent)
{
    // Text read from anywhere may carry broken UTF-8; write it replaced rather than throw.
    return document.dump(indent, ' ', /*ensure_ascii=*/false, Json::Writer::error_handler_t::replace);
}

} // namespace DrennGames
