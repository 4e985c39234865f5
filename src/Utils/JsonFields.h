#pragma once
// The building blocks every record's JSON form is made of. A record provides
//     void WriteJson(Json::Writer& out, const Record& value);   // Put each field, in field order
//     void ReadJson(const Json::Reader& in, Record& value);     // Get each field it knows
// in its own namespace; JsonParser and the helpers below find them by name.
//
// Writing keeps the members in the order they are put (ordered_json).
// Reading is lenient: members in any order, missing or wrongly typed members
// leave the field as it was (its default), unknown members are ignored.
// Enumerations are their integers, absent optionals are null, points are
// {"x":..,"y":..} and date-times ISO 8601 text.
//
// A reader that must not pass over a bad member (save data, level files) opens
// an IssueScope: while it lives, every wrongly typed member is noted with its
// path, and an integer too large for its field is clamped to the field's range
// and noted as out of range (never wrapped, never silently the default).
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/DateTime.h"
#include "Platform/Vector2Int.h"

namespace DrennGames::Json {

using Writer = nlohmann::ordered_json;
using Reader = nlohmann::json;

// One member that lenient reading would have passed over.
struct Issue {
    enum class Kind { WrongType, OutOfRange };
    Kind What = Kind::WrongType;
    std::string Path; // e.g. ExistBlocks[3].RowId
    std::string Describe() const
    {
        return "\"" + Path + "\" " + (What == Kind::WrongType ? "has the wrong type" : "does not fit its field");
    }
};

// Notes the issues of the reading done on this thread while it lives.
class IssueScope {
public:
    IssueScope() : previous(Active()) { Active() = this; }
    ~IssueScope() { Active() = previous; }
    IssueScope(const IssueScope&) = delete;
    IssueScope& operator=(const IssueScope&) = delete;

    std::vector<Issue> Issues;
    bool Has(Issue::Kind kind) const
    {
        for (const Issue& issue : Issues)
            if (issue.What == kind) return true;
        return false;
    }

    static IssueScope*& Active()
    {
        thread_local IssueScope* active = nullptr;
        return active;
    }
    void Note(Issue::Kind kind)
    {
        std::string path;
        for (const Part& part : pathParts) {
            if (part.member == nullptr) {
                path += "[" + std::to_string(part.index) + "]";
                continue;
            }
            if (!path.empty()) path += '.';
            path += part.member;
        }
        Issues.push_back({kind, std::move(path)});
    }
    // The member or element being read, for the path of a note (names are
    // the records' literals, so nothing is copied on the way down).
    void Push(const char* member) { pathParts.push_back({member, 0}); }
    void Push(size_t index) { pathParts.push_back({nullptr, index}); }
    void Pop() { pathParts.pop_back(); }

private:
    struct Part {
        const char* member;
        size_t index;
    };
    IssueScope* previous;
    std::vector<Part> pathParts;
};

template <class T>
concept Record = requires(Writer& w, const Reader& r, const T& cv, T& v)
{
    WriteJson(w, cv);
    ReadJson(r, v);
};

// ---- writing -------------------------------------------------------------
inline void Encode(Writer& out, bool v) { out = v; }
inline void Encode(Writer& out, int v) { out = v; }
inline void Encode(Writer& out, int64_t v) { out = v; }
inline void Encode(Writer& out, float v) { out = v; }
inline void Encode(Writer& out, double v) { out = v; }
inline void Encode(Writer& out, const std::string& v) { out = v; }
inline void Encode(Writer& out, const Platform::DateTime& v) { out = v.ToIsoString(); }
inline void Encode(Writer& out, const Platform::Vector2Int& v)
{
    out = Writer::object();
    out.emplace("x", v.x);
    out.emplace("y", v.y);
}
template <class E>
requires std::is_enum_v<E>
void Encode(Writer& out, E v);
template <class T>
void Encode(Writer& out, const std::vector<T>& v);
template <class T>
void Encode(Writer& out, const std::optional<T>& v);
template <Record T>
void Encode(Writer& out, const T& v);

template <class E>
requires std::is_enum_v<E>
void Encode(Writer& out, E v) { out = static_cast<std::underlying_type_t<E>>(v); }

template <class T>
void Encode(Writer& out, const std::vector<T>& v)
{
    out = Writer::array();
    for (const auto& item : v) {
        Writer element;
        Encode(element, item);
        out.push_back(std::move(element));
    }
}

template <class T>
void Encode(Writer& out, const std::optional<T>& v)
{
    if (v)
        Encode(out, *v);
    else
        out = nullptr;
}

template <Record T>
void Encode(Writer& out, const T& v)
{
    out = Writer::object();
    WriteJson(out, v);
}

// One member, appended after those already put.
template <class T>
void Put(Writer& out, const char* name, const T& value)
{
    Writer member;
    Encode(member, value);
    out.emplace(name, std::move(member));
}

// ---- reading -------------------------------------------------------------
// Each Decode sets `out` and returns true when the value has the right type;
// otherwise it returns false and `out` keeps what it held.
inline bool Decode(const Reader& in, bool& out)
{
    if (!in.is_boolean()) return false;
    out = in.get<bool>();
    return true;
}

// Out of the field's range: false, unless a scope is open, which clamps and notes it.
template <std::integral I>
bool ClampInteger(I& out, bool tooLarge)
{
    IssueScope* scope = IssueScope::Active();
    if (!scope) return false;
    out = tooLarge ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
    scope->Note(Issue::Kind::OutOfRange);
    return true;
}

template <std::integral I>
requires(!std::same_as<I, bool>) bool DecodeInteger(const Reader& in, I& out)
{
    if (in.is_number_float()) {
        // 1e20 is an integer too large for any field; 2.5 is no integer at all.
        const double d = in.get<double>();
        if (!IssueScope::Active() || !std::isfinite(d) || std::trunc(d) != d) return false;
        if (d >= static_cast<double>(std::numeric_limits<I>::max())) return ClampInteger(out, true);
        if (d <= static_cast<double>(std::numeric_limits<I>::min())) return ClampInteger(out, false);
        out = static_cast<I>(d);
        return true;
    }
    if (in.is_number_unsigned()) {
        const auto v = in.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return ClampInteger(out, true);
        out = static_cast<I>(v);
        return true;
    }
    if (in.is_number_integer()) {
        const auto v = in.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min())) return ClampInteger(out, false);
        if (v > static_cast<int64_t>(std::numeric_limits<I>::max())) return ClampInteger(out, true);
        out = static_cast<I>(v);
        return true;
    }
    return false;
}

inline bool Decode(const Reader& in, int& out) { return DecodeInteger(in, out); }
inline bool Decode(const Reader& in, int64_t& out) { return DecodeInteger(in, out); }
inline bool Decode(const Reader& in, double& out)
{
    if (!in.is_number()) return false;
    out = in.get<double>();
    return true;
}
inline bool Decode(const Reader& in, float& out)
{
    double d = 0;
    if (!Decode(in, d)) return false;
    out = static_cast<float>(d);
    return true;
}
inline bool Decode(const Reader& in, std::string& out)
{
    if (!in.is_string()) return false;
    out = in.get_ref<const std::string&>();
    return true;
}
inline bool Decode(const Reader& in, Platform::DateTime& out)
{
    if (!in.is_string()) return false;
    auto parsed = Platform::DateTime::Parse(in.get_ref<const std::string&>());
    if (!parsed) {
        // Text that names no date is a date out of range: with a scope open it reads as unset.
        IssueScope* scope = IssueScope::Active();
        if (!scope) return false;
        out = Platform::DateTime{};
        scope->Note(Issue::Kind::OutOfRange);
        return true;
    }
    out = *parsed;
    return true;
}
template <class T>
void Get(const Reader& in, const char* name, T& field);
inline bool Decode(const Reader& in, Platform::Vector2Int& out)
{
    if (!in.is_object()) return false;
    Platform::Vector2Int v;
    Get(in, "x", v.x);
    Get(in, "y", v.y);
    out = v;
    return true;
}
template <class E>
requires std::is_enum_v<E>
bool Decode(const Reader& in, E& out);
template <class T>
bool Decode(const Reader& in, std::vector<T>& out);
template <class T>
bool Decode(const Reader& in, std::optional<T>& out);
template <Record T>
bool Decode(const Reader& in, T& out);

// Any integer of the enumeration's range is taken: checking values is the
// job of whoever uses them.
template <class E>
requires std::is_enum_v<E>
bool Decode(const Reader& in, E& out)
{
    std::underlying_type_t<E> v{};
    if (!DecodeInteger(in, v)) return false;
    out = static_cast<E>(v);
    return true;
}

// An array is taken only when every element has the right type.
template <class T>
bool Decode(const Reader& in, std::vector<T>& out)
{
    if (!in.is_array()) return false;
    std::vector<T> items;
    items.reserve(in.size());
    IssueScope* scope = IssueScope::Active();
    for (const auto& element : in) {
        if (scope) scope->Push(items.size());
        T item{};
        const bool ok = Decode(element, item);
        if (scope) scope->Pop();
        if (!ok) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

template <class T>
bool Decode(const Reader& in, std::optional<T>& out)
{
    if (in.is_null()) {
        out.reset();
        return true;
    }
    T value{};
    if (!Decode(in, value)) return false;
    out = std::move(value);
    return true;
}

template <Record T>
bool Decode(const Reader& in, T& out)
{
    if (!in.is_object()) return false;
    T value{};
    ReadJson(in, value);
    out = std::move(value);
    return true;
}

// One member by name; absent or wrongly typed leaves the field alone (and a
// wrong type is noted when a scope is open).
template <class T>
void Get(const Reader& in, const char* name, T& field)
{
    const auto it = in.find(name);
    if (it == in.end()) return;
    if (!IssueScope::Active()) {
        Decode(*it, field);
        return;
    }
    IssueScope* scope = IssueScope::Active();
    scope->Push(name);
    if (!Decode(*it, field)) scope->Note(Issue::Kind::WrongType);
    scope->Pop();
}

} // namespace DrennGames::Json
