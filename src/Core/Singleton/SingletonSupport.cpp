#include "Core/Singleton/SingletonSupport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace DrennGames::FrameWork {

std::string SingletonSupport::TypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments' namespaces only at the top level: take what follows the last "::"
    // outside angle brackets.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

} // namespace DrennGames::FrameWork
