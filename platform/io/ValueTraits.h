/*
 * Gives each supported value type the same set of static conversions, so generic code can read and
 * write a field knowing only its type. Compound types delegate: a list calls its element's traits,
 * a Vector3 those of float, an enumeration those of its underlying integer. JSON reads share one
 * JsonReadContext, whose path is extended before a nested read and restored after it, and whose
 * error list collects the problems. Text reads report through the returned Result instead. Vector3
 * and list reads work on a temporary and assign it only when every part was read.
 */
#pragma once

#include "platform/core/Math.h"
#include "platform/io/EnumType.h"
#include "platform/io/JsonText.h"
#include "platform/io/Result.h"
#include "platform/io/TextValue.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

// What a described field or method parameter holds.
enum class FieldKind { Bool, Int, Int64, Float, Double, String, Vector3, Enum, Record, List };

// The switch has no default, so a compiler can warn when a new kind is added without a name here.
// The last return serves values outside the enumeration.
inline const char* FieldKindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Int64:
        return "int64";
    case FieldKind::Float:
        return "float";
    case FieldKind::Double:
        return "double";
    case FieldKind::String:
        return "string";
    case FieldKind::Vector3:
        return "Vector3";
    case FieldKind::Enum:
        return "enum";
    case FieldKind::Record:
        return "record";
    case FieldKind::List:
        return "list";
    }
    return "unknown";
}

// Where a JSON read is, and the problems found so far. A problem is kept with the path of the
// value it concerns ("_levelUserData._levelSaveDatas[1]._levelIndex: ...").
struct JsonReadContext {
    // Held by reference: the vector belongs to whoever starts the read and must outlive the
    // context.
    std::vector<std::string>& errors;
    // Empty at the root, in which case Error records the bare message without a "path: " prefix.
    std::string path;
    // Nested records present in the JSON are read into a fresh value with its type's defaults
    // (as readers that replace objects do) instead of into the value already there.
    bool replaceRecords = false;
    // A null for a nested record or a list counts as absent: the value already there stays.
    bool nullRecordIsAbsent = false;

    void Error(const std::string& message) {
        errors.push_back(path.empty() ? message : path + ": " + message);
    }
    // Tail for an "expected ..." message. It starts with the comma, so callers append it directly.
    static std::string Found(const JsonValue& value) {
        return std::string(", found ") + JsonText::KindName(value);
    }
};

// Conversions of one value type to and from JSON and plain text. FromJson leaves `out` untouched
// and records the problem when the JSON does not fit; it returns whether the value was taken.
// Supported: bool, integers, float, double, std::string, Vector3, enumerations, described records and
// std::vector of any of these. A field of any other type is a compile error.
template <class V> struct ValueTraits;

template <> struct ValueTraits<bool> {
    static constexpr FieldKind Kind = FieldKind::Bool;
    static std::string TypeName() { return "bool"; }
    static JsonValue ToJson(bool value) { return value; }
    static bool FromJson(const JsonValue& json, bool& out, JsonReadContext& context) {
        // There is no conversion from other kinds: the number 1 and the string "true" are both
        // refused.
        if (!json.is_boolean()) {
            context.Error("expected a boolean" + JsonReadContext::Found(json));
            return false;
        }
        out = json.get<bool>();
        return true;
    }
    static std::string ToText(bool value) { return TextValue::FormatBool(value); }
    static Result FromText(std::string_view text, bool& out) {
        auto parsed = TextValue::ParseBool(text);
        if (parsed.ok) {
            out = parsed.value;
        }
        return {parsed.ok, parsed.message};
    }
};

// std::is_integral_v holds for bool too, so it is excluded here and left to its own specialization
// above.
template <class V>
requires(std::is_integral_v<V> && !std::is_same_v<V, bool>) struct ValueTraits<V> {
    // The kind tells only the size, not the sign: an 8-bit or an unsigned 32-bit type is also Int.
    // The real range of the type is in Min and Max.
    static constexpr FieldKind Kind = sizeof(V) > 4 ? FieldKind::Int64 : FieldKind::Int;
    // Unsigned 64-bit values are read up to the signed maximum; no record needs more.
    static constexpr std::int64_t Min = static_cast<std::int64_t>(std::numeric_limits<V>::min());
    // The comparison is made in unsigned 64 bits, which is harmless for signed types because their
    // maximum is positive. For std::uint8_t this gives 255, and for std::uint64_t it is capped at
    // 9223372036854775807.
    static constexpr std::int64_t
        Max = std::numeric_limits<V>::max() >
                      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                  ? std::numeric_limits<std::int64_t>::max()
                  : static_cast<std::int64_t>(std::numeric_limits<V>::max());

    static std::string TypeName() {
        if constexpr (std::is_same_v<V, std::int32_t>) {
            return "int";
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
            return "int64";
        } else {
            // Builds the name from sign and width, for example "uint16" or "int8".
            return std::string(std::is_signed_v<V> ? "int" : "uint") + std::to_string(sizeof(V) * 8);
        }
    }
    static JsonValue ToJson(V value) { return value; }
    static bool FromJson(const JsonValue& json, V& out, JsonReadContext& context) {
        std::int64_t value = 0;
        if (json.is_number_unsigned()) {
            auto raw = json.get<std::uint64_t>();
            // Compared while still unsigned. Cast first, 18446744073709551615 would turn into -1
            // and could pass the range check below for a signed type.
            if (raw > static_cast<std::uint64_t>(Max)) {
                context.Error(std::to_string(raw) + " is out of range for " + TypeName());
                return false;
            }
            value = static_cast<std::int64_t>(raw);
        } else if (json.is_number_integer()) {
            value = json.get<std::int64_t>();
        } else if (json.is_number_float()) {
            // 3.0 is accepted; 3.5 is not an integer. Beyond 2^53 a double no longer holds every
            // integer exactly, so larger values are refused rather than silently changed.
            double raw = json.get<double>();
            constexpr double exactLimit = 9007199254740992.0;
            // NaN is unequal to itself and infinity is beyond the limit, so both are refused here,
            // before a cast that would be undefined for them.
            if (std::trunc(raw) != raw || std::fabs(raw) >= exactLimit) {
                context.Error("expected an integer, found number " + TextValue::FormatDouble(raw));
                return false;
            }
            value = static_cast<std::int64_t>(raw);
        } else {
            context.Error("expected an integer" + JsonReadContext::Found(json));
            return false;
        }
        // Needed for the signed and floating-point branches, which have not been compared with the
        // range of V yet: -1 for an unsigned type or 300.0 for an 8-bit one stops here.
        if (value < Min || value > Max) {
            context.Error(std::to_string(value) + " is out of range for " + TypeName());
            return false;
        }
        out = static_cast<V>(value);
        return true;
    }
    static std::string ToText(V value) { return std::to_string(value); }
    static Result FromText(std::string_view text, V& out) {
        // ParseInteger gets the limits of V, so the cast below cannot change the value.
        auto parsed = TextValue::ParseInteger(text, Min, Max, TypeName());
        if (parsed.ok) {
            out = static_cast<V>(parsed.value);
        }
        return {parsed.ok, parsed.message};
    }
};

template <class V>
requires std::is_floating_point_v<V>
struct ValueTraits<V> {
    // Any floating-point type other than float counts as Double, and its conversions go through
    // double.
    static constexpr FieldKind Kind = std::is_same_v<V, float> ? FieldKind::Float : FieldKind::Double;
    static std::string TypeName() { return std::is_same_v<V, float> ? "float" : "double"; }
    static JsonValue ToJson(V value) {
        if constexpr (std::is_same_v<V, float>) {
            return TextValue::ShortestDouble(value);
        } else {
            return static_cast<double>(value);
        }
    }
    static bool FromJson(const JsonValue& json, V& out, JsonReadContext& context) {
        // JSON integers pass as well, so 3 reads as 3.0.
        if (!json.is_number()) {
            context.Error("expected a number" + JsonReadContext::Found(json));
            return false;
        }
        double value = json.get<double>();
        // For float this refuses 1e39 before the narrowing cast. Digits beyond float precision are
        // not an error: the cast rounds them.
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<V>::max())) {
            context.Error(TextValue::FormatDouble(value) + " is out of range for " + TypeName());
            return false;
        }
        out = static_cast<V>(value);
        return true;
    }
    static std::string ToText(V value) {
        if constexpr (std::is_same_v<V, float>) {
            return TextValue::FormatFloat(value);
        } else {
            return TextValue::FormatDouble(static_cast<double>(value));
        }
    }
    static Result FromText(std::string_view text, V& out) {
        if constexpr (std::is_same_v<V, float>) {
            auto parsed = TextValue::ParseFloat(text);
            if (parsed.ok) {
                out = parsed.value;
            }
            return {parsed.ok, parsed.message};
        } else {
            auto parsed = TextValue::ParseDouble(text);
            if (parsed.ok) {
                out = static_cast<V>(parsed.value);
            }
            return {parsed.ok, parsed.message};
        }
    }
};

template <> struct ValueTraits<std::string> {
    static constexpr FieldKind Kind = FieldKind::String;
    static std::string TypeName() { return "string"; }
    static JsonValue ToJson(const std::string& value) { return value; }
    // A null reads as the empty text: files written by other tools say null for "no text".
    static bool FromJson(const JsonValue& json, std::string& out, JsonReadContext& context) {
        if (json.is_null()) {
            out.clear();
            return true;
        }
        if (!json.is_string()) {
            context.Error("expected a string" + JsonReadContext::Found(json));
            return false;
        }
        out = json.get<std::string>();
        return true;
    }
    static std::string ToText(const std::string& value) { return value; }
    // The text is taken exactly as given, surrounding spaces included, and none is refused. This
    // differs from the number and bool readers, which trim.
    static Result FromText(std::string_view text, std::string& out) {
        out = std::string(text);
        return {};
    }
};

// Written as the engine writes vectors, {"x":1.0,"y":2.0,"z":0.0}; as text "1,2,0".
template <> struct ValueTraits<Vector3> {
    static constexpr FieldKind Kind = FieldKind::Vector3;
    static std::string TypeName() { return "Vector3"; }
    // Components go through the float traits, so they get the same short decimals as a plain float
    // field.
    static JsonValue ToJson(const Vector3& value) {
        JsonValue object = JsonValue::object();
        object["x"] = ValueTraits<float>::ToJson(value.x);
        object["y"] = ValueTraits<float>::ToJson(value.y);
        object["z"] = ValueTraits<float>::ToJson(value.z);
        return object;
    }
    // Like a record: components present are read, absent ones keep their values.
    static bool FromJson(const JsonValue& json, Vector3& out, JsonReadContext& context) {
        if (!json.is_object()) {
            context.Error("expected an object with x, y, z" + JsonReadContext::Found(json));
            return false;
        }
        // Works on a copy of the current value. With (1,2,3) in out, {"x":5} gives (5,2,3), while
        // {"x":5,"y":"a"} leaves (1,2,3) because the good x is dropped along with the copy.
        Vector3 value = out;
        std::string path = context.path;
        bool complete = true;
        for (auto [name, component] :
             {std::pair{"x", &value.x}, std::pair{"y", &value.y}, std::pair{"z", &value.z}}) {
            if (auto found = json.find(name); found != json.end()) {
                context.path = path.empty() ? name : path + "." + name;
                // The read stands left of && so that it runs even after an earlier component
                // failed, and each bad component gets its own error.
                complete = ValueTraits<float>::FromJson(*found, *component, context) && complete;
            }
        }
        // The caller goes on to use the same context for the next value, so the path must be put
        // back on success and failure alike.
        context.path = path;
        if (complete) {
            out = value;
        }
        return complete;
    }
    static std::string ToText(const Vector3& value) {
        return TextValue::FormatFloat(value.x) + "," + TextValue::FormatFloat(value.y) + "," +
               TextValue::FormatFloat(value.z);
    }
    static Result FromText(std::string_view text, Vector3& out) {
        float parts[3] = {};
        std::size_t start = 0;
        for (int i = 0; i < 3; ++i) {
            std::size_t comma = text.find(',', start);
            bool last = i == 2;
            // The first two numbers must be followed by a comma and the third must not: "1,2"
            // fails at i = 1 and "1,2,3,4" at i = 2.
            if (last != (comma == std::string_view::npos)) {
                return Result::Failure("\"" + std::string(text) + "\" is not three numbers x,y,z");
            }
            // ParseFloat trims each part, so "1, 2, 3" is accepted. A failure message quotes only
            // the faulty part.
            auto parsed =
                TextValue::ParseFloat(text.substr(start, last ? std::string_view::npos : comma - start));
            if (!parsed.ok) {
                return Result::Failure(parsed.message);
            }
            parts[i] = parsed.value;
            // After the last part comma is npos and this sum wraps to 0, but the loop ends there
            // and start is not used again.
            start = comma + 1;
        }
        out = {parts[0], parts[1], parts[2]};
        return {};
    }
};

// Any value of the underlying type is taken, named or not, as the engine's serialiser does; a
// described type also reads member names, and writes them when its JSON form asks for names.
template <class V>
requires std::is_enum_v<V>
struct ValueTraits<V> {
    using Underlying = std::underlying_type_t<V>;
    static constexpr FieldKind Kind = FieldKind::Enum;

    // Null stands for an enumeration without a description. The methods below test for it and then
    // fall back to plain numbers.
    static const EnumType* Description() {
        if constexpr (DescribedEnum<V>) {
            return &EnumTypeOf<V>();
        } else {
            return nullptr;
        }
    }
    static std::string TypeName() { return Description() != nullptr ? Description()->FullName() : "enum"; }
    static JsonValue ToJson(V value) {
        auto number = static_cast<std::int64_t>(static_cast<Underlying>(value));
        const EnumType* description = Description();
        // A name is written only if the description asks for names and has one for this value. An
        // unnamed value falls through to its number, so it is not lost on writing.
        if (description != nullptr && description->JsonForm() == EnumJsonForm::Name) {
            if (const std::string* name = description->NameOf(number)) {
                return *name;
            }
        }
        return number;
    }
    static bool FromJson(const JsonValue& json, V& out, JsonReadContext& context) {
        const EnumType* description = Description();
        // A string for an enumeration without a description skips this branch and is reported
        // below as not being a number.
        if (json.is_string() && description != nullptr) {
            auto parsed = description->FromText(json.get<std::string>());
            if (!parsed.ok) {
                context.Error(parsed.message);
                return false;
            }
            // The description yields a 64-bit number, while the underlying type may be narrower,
            // so the value still has to pass the range check in Store.
            return Store(parsed.value, out, context);
        }
        // Tested before the integer reader is called, so that the message can mention member names
        // where they are allowed.
        if (!json.is_number()) {
            context.Error("expected an enumeration value (a number" +
                          std::string(description != nullptr ? " or a member name)" : ")") +
                          JsonReadContext::Found(json));
            return false;
        }
        Underlying raw{};
        // The integer reader applies its own rules: 2.0 is taken as 2, while 2.5 or a number
        // outside the underlying type is refused with its error recorded in the context.
        if (!ValueTraits<Underlying>::FromJson(json, raw, context)) {
            return false;
        }
        out = static_cast<V>(raw);
        return true;
    }
    // Unlike ToJson, this does not look at JsonForm: a described type leaves the choice of text to
    // its description.
    static std::string ToText(V value) {
        auto number = static_cast<std::int64_t>(static_cast<Underlying>(value));
        return Description() != nullptr ? Description()->ToText(number) : std::to_string(number);
    }
    static Result FromText(std::string_view text, V& out) {
        const EnumType* description = Description();
        if (description == nullptr) {
            Underlying raw{};
            Result result = ValueTraits<Underlying>::FromText(text, raw);
            if (result.ok) {
                out = static_cast<V>(raw);
            }
            return result;
        }
        auto parsed = description->FromText(text);
        if (!parsed.ok) {
            return Result::Failure(parsed.message);
        }
        // Must precede the cast: with an 8-bit unsigned underlying type, 256 would otherwise
        // become 0 and select a different member.
        if (parsed.value < ValueTraits<Underlying>::Min || parsed.value > ValueTraits<Underlying>::Max) {
            return Result::Failure("\"" + std::string(text) + "\" is out of range for " + TypeName());
        }
        out = static_cast<V>(static_cast<Underlying>(parsed.value));
        return {};
    }

private:
    // Same range check as in FromText, but reported through the JSON context. out is written only
    // after the check has passed.
    static bool Store(std::int64_t value, V& out, JsonReadContext& context) {
        if (value < ValueTraits<Underlying>::Min || value > ValueTraits<Underlying>::Max) {
            context.Error(std::to_string(value) + " is out of range for " + TypeName());
            return false;
        }
        out = static_cast<V>(static_cast<Underlying>(value));
        return true;
    }
};

// A list of any type that has traits of its own. Each element is converted through Element, so
// lists can nest: a vector of vectors of int has the type name "List<List<int>>".
template <class E> struct ValueTraits<std::vector<E>> {
    using Element = ValueTraits<E>;
    static constexpr FieldKind Kind = FieldKind::List;
    static constexpr FieldKind ElementKind = Element::Kind;
    // Scalars other than texts read and write as "1,2,3"; texts, records and nested lists as
    // a JSON array, since their own text may hold commas.
    static constexpr bool CommaText = ElementKind != FieldKind::String && ElementKind != FieldKind::Record &&
                                      ElementKind != FieldKind::List && ElementKind != FieldKind::Vector3;

    static std::string TypeName() { return "List<" + Element::TypeName() + ">"; }
    static JsonValue ToJson(const std::vector<E>& values) {
        // Created as an array from the start, so an empty list is written as [] and not as null.
        JsonValue array = JsonValue::array();
        for (const auto& value : values) {
            array.push_back(Element::ToJson(value));
        }
        return array;
    }
    // A list is replaced whole or not at all: one unreadable element keeps the old list, so
    // indices never shift under the reader.
    static bool FromJson(const JsonValue& json, std::vector<E>& out, JsonReadContext& context) {
        // Succeeds without touching out, so the old list stays. When the flag is off, null falls
        // through to the array check and is an error.
        if (json.is_null() && context.nullRecordIsAbsent) {
            return true;
        }
        if (!json.is_array()) {
            context.Error("expected an array" + JsonReadContext::Found(json));
            return false;
        }
        std::vector<E> values;
        values.reserve(json.size());
        std::string path = context.path;
        bool complete = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            // Every element starts from its type's initial value, not from the old element at the
            // same index. Parts missing from an element's JSON therefore do not pick up old data.
            E value{};
            // Built from the saved path on each turn, so indices do not pile up: "_ids[0]" is
            // followed by "_ids[1]", not "_ids[0][1]".
            context.path = path + "[" + std::to_string(i) + "]";
            // The read comes before &&, so the elements after a bad one are still read and their
            // errors recorded as well.
            complete = Element::FromJson(json[i], value, context) && complete;
            // A failed element is added too, which does no harm because the whole temporary list
            // is dropped when complete is false.
            values.push_back(std::move(value));
        }
        context.path = path;
        if (complete) {
            out = std::move(values);
        }
        return complete;
    }
    // Numbers, bools and enumerations are joined by commas, and an empty list gives an empty text.
    // Vector3 elements take the JSON branch because their own text, such as "1,2,0", uses the same
    // separator.
    static std::string ToText(const std::vector<E>& values) {
        if constexpr (CommaText) {
            std::string text;
            for (const auto& value : values) {
                text += (text.empty() ? "" : ",") + Element::ToText(value);
            }
            return text;
        } else {
            return JsonText::Write(ToJson(values));
        }
    }
    static Result FromText(std::string_view text, std::vector<E>& out) {
        std::string_view trimmed = TextValue::Trim(text);
        // Lists that are written with commas may also be given as JSON: "1,2,3" and "[1,2,3]" read
        // as the same list of integers. For the other element kinds the text must be JSON, so an
        // empty text goes to the JSON parser too.
        if (!CommaText || (!trimmed.empty() && trimmed.front() == '[')) {
            auto parsed = JsonText::Parse(trimmed);
            if (!parsed.ok) {
                return Result::Failure(parsed.message);
            }
            std::vector<std::string> errors;
            // A fresh context with an empty path and both flags off: errors begin with the element
            // index, such as "[1]: ", and a null is refused as not being an array.
            JsonReadContext context{errors, {}};
            if (!FromJson(parsed.value, out, context)) {
                // Result carries a single message, so only the first of the collected errors is
                // passed on.
                return Result::Failure(errors.empty() ? "not a list" : errors.front());
            }
            return {};
        }
        std::vector<E> values;
        std::size_t start = 0;
        // An empty text skips the loop and gives an empty list. For "1,2" the first turn takes "1"
        // and sets start to 2, and the second finds no comma, takes "2" and leaves through the
        // break.
        while (!trimmed.empty()) {
            std::size_t comma = trimmed.find(',', start);
            E value{};
            // After a trailing comma start equals the size, which substr allows. The piece is then
            // empty, and for numbers and bools the element reader refuses it, so "1," is an error
            // and not a list of one.
            std::string_view piece =
                trimmed.substr(start, comma == std::string_view::npos ? comma : comma - start);
            Result result = Element::FromText(piece, value);
            // Returning here leaves out as it was, because the elements read so far are only in
            // the temporary list.
            if (!result.ok) {
                return result;
            }
            values.push_back(std::move(value));
            if (comma == std::string_view::npos) {
                break;
            }
            start = comma + 1;
        }
        out = std::move(values);
        return {};
    }
};

} // namespace Platform
