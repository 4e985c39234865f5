#pragma once
// A save record described as one table: each member with its name, its type
// (from the member it points to), the range it may take and how it is
// repaired. Writing and reading both walk the table, so the two cannot drift
// apart and every member is checked the same way.
//
// Reading a member (JsonFields.h's IssueScope open: save data):
//   - absent: the field keeps its default;
//   - wrong type (a number where a list belongs, 1.5 for an integer, null for
//     a list of a record whose round is in progress): the field takes its
//     default and a WrongType issue names it;
//   - out of range: the field is clamped into range (or takes its default,
//     for members where a clamped value would mean something else) and an
//     OutOfRange issue names it.
// One bad member never costs another: the record keeps everything else.
// Without a scope (lenient reading, JsonFields.h) ranges are not applied and a
// wrongly typed member leaves the field as it was.
#include <array>
#include <climits>
#include <optional>
#include <type_traits>
#include <vector>

#include "Utils/JsonFields.h"

namespace DrennGames::Json {

enum class Repair { Clamp, Default };

template <class R>
struct Field {
    const char* Name;
    long long Min = LLONG_MIN; // integers and enumerations only
    long long Max = LLONG_MAX;
    Repair How = Repair::Clamp;
    // For a list member that may be absent: whether null reads as "absent" in
    // this record (false: null is a wrong type).
    bool (*NullAllowed)(const R&) = nullptr;
    void (*Put)(Writer&, const Field&, const R&) = nullptr;
    void (*Get)(const Reader&, const Field&, R&) = nullptr;
};

namespace Detail {

template <class P>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
    using Record = R;
    using Type = T;
};

template <class T>
struct IsOptionalVector : std::false_type {};
template <class T>
struct IsOptionalVector<std::optional<std::vector<T>>> : std::true_type {
    using Element = T;
};

inline void Note(Issue::Kind kind)
{
    if (IssueScope* scope = IssueScope::Active()) scope->Note(kind);
}

// The list's elements one by one: an element that is not of its type is
// replaced by a default element (an empty tray slot, a cell the board then
// drops), so its neighbours keep their places.
template <class T>
std::vector<T> ReadElements(const Reader& in)
{
    std::vector<T> items;
    items.reserve(in.size());
    IssueScope* scope = IssueScope::Active();
    for (const auto& element : in) {
        if (scope) scope->Push(items.size());
        T item{};
        if (!Decode(element, item)) {
            item = T{};
            Note(Issue::Kind::WrongType);
        }
        if (scope) scope->Pop();
        items.push_back(std::move(item));
    }
    return items;
}

template <auto M>
void GetMember(const Reader& in, const Field<typename MemberOf<decltype(M)>::Record>& field,
               typename MemberOf<decltype(M)>::Record& record)
{
    using R = typename MemberOf<decltype(M)>::Record;
    using T = typename MemberOf<decltype(M)>::Type;
    static const R defaults{};
    T& value = record.*M;
    if (!IssueScope::Active()) {
        Decode(in, value);
        return;
    }
    if constexpr (IsOptionalVector<T>::value) {
        using E = typename IsOptionalVector<T>::Element;
        if (in.is_null() && field.NullAllowed && field.NullAllowed(record)) {
            value.reset();
            return;
        }
        if (!in.is_array()) {
            value = defaults.*M;
            Note(Issue::Kind::WrongType);
            return;
        }
        value = ReadElements<E>(in);
    } else {
        T read = value;
        if (!Decode(in, read)) {
            value = defaults.*M;
            Note(Issue::Kind::WrongType);
            return;
        }
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            long long n = 0;
            if constexpr (std::is_enum_v<T>)
                n = static_cast<long long>(static_cast<std::underlying_type_t<T>>(read));
            else
                n = static_cast<long long>(read);
            if (n < field.Min || n > field.Max) {
                if (field.How == Repair::Default) {
                    read = defaults.*M;
                } else {
                    const long long kept = n < field.Min ? field.Min : field.Max;
                    read = static_cast<T>(kept);
                }
                Note(Issue::Kind::OutOfRange);
            }
        }
        value = std::move(read);
    }
}

template <auto M>
void PutMember(Writer& out, const Field<typename MemberOf<decltype(M)>::Record>& field,
               const typename MemberOf<decltype(M)>::Record& record)
{
    Put(out, field.Name, record.*M);
}

} // namespace Detail

// A member of any type, without a range.
template <auto M>
constexpr Field<typename Detail::MemberOf<decltype(M)>::Record> Member(const char* name)
{
    Field<typename Detail::MemberOf<decltype(M)>::Record> field{name};
    field.Put = &Detail::PutMember<M>;
    field.Get = &Detail::GetMember<M>;
    return field;
}

// An integer or enumeration member kept to [min, max].
template <auto M>
constexpr Field<typename Detail::MemberOf<decltype(M)>::Record> Ranged(const char* name, long long min, long long max,
                                                                       Repair how = Repair::Clamp)
{
    auto field = Member<M>(name);
    field.Min = min;
    field.Max = max;
    field.How = how;
    return field;
}

// A list that may be absent (null) only while `nullAllowed` says so.
template <auto M>
constexpr Field<typename Detail::MemberOf<decltype(M)>::Record>
List(const char* name, bool (*nullAllowed)(const typename Detail::MemberOf<decltype(M)>::Record&))
{
    auto field = Member<M>(name);
    field.NullAllowed = nullAllowed;
    return field;
}

template <class R, size_t N>
void WriteFields(Writer& out, const std::array<Field<R>, N>& fields, const R& record)
{
    for (const Field<R>& field : fields) field.Put(out, field, record);
}

template <class R, size_t N>
void ReadFields(const Reader& in, const std::array<Field<R>, N>& fields, R& record)
{
    IssueScope* scope = IssueScope::Active();
    for (const Field<R>& field : fields) {
        const auto it = in.find(field.Name);
        if (it == in.end()) continue;
        if (scope) scope->Push(field.Name);
        field.Get(*it, field, record);
        if (scope) scope->Pop();
    }
}

} // namespace DrennGames::Json
