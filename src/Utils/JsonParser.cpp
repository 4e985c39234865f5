#include "Utils/JsonParser.h"

namespace DrennGames {

std::optional<Json::Reader> JsonParser::Parse(std::string_view text)
{
    auto document = Json::Reader::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/false);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

std::string JsonParser::Dump(const Json::Writer& document, int indent)
{
    // Text read from anywhere may carry broken UTF-8; write it replaced rather than throw.
    return document.dump(indent, ' ', /*ensure_ascii=*/false, Json::Writer::error_handler_t::replace);
}

} // namespace DrennGames
