#pragma once
// Errors raised for programming or data faults. Nothing in the game catches
// them; the frame loop logs the message and ends the callback that raised it.
#include <stdexcept>
#include <string>

namespace DrennGames {

// An argument outside the values a function accepts; names the parameter.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    ArgumentOutOfRangeException(std::string paramName, const std::string& detail = {})
        : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName + "')" +
                            (detail.empty() ? std::string() : " Actual value was " + detail + ".")),
          ParamName(std::move(paramName))
    {}
    std::string ParamName;
};

class NotImplementedException : public std::logic_error {
public:
    explicit NotImplementedException(const std::string& what = "The method or operation is not implemented.")
        : std::logic_error(what)
    {}
};

} // namespace DrennGames
