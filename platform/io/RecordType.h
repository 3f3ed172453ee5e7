#pragma once

#include "platform/core/Log.h"
#include "platform/io/JsonText.h"
#include "platform/io/Result.h"
#include "platform/io/ValueTraits.h"

#include <climits>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// Type descriptions: each record type lists once, next to its declaration, its full name, its
// fields in declaration order and, optionally, marked fields and methods for tools that build
// themselves from a type (the debug panel). The JSON record reader and writer, the table reader
// and the debug panel all work from this one description.
//
//   struct AudioSection { bool musicOn = true; float volume = 1.0f; std::vector<int> ids; };
//   PLATFORM_RECORD(AudioSection, "Pennfold.AudioSection", FIELD(musicOn), FIELD(volume), FIELD(ids))
//
// Marks for tools chain on the entry:
//   FIELD(isAllwayShowGMTool).Mark("GMToogle", "Alway Show GMTool2").Callback("SetAlwayShowGMTool"),
//   METHOD(DoPlayLevel).Param("level").Mark("GMCommand").Order(5)
//
// The macro goes in the namespace of the type (it is found by argument-dependent lookup).
// Fields of a base class are listed like the type's own, in the order they should be written.
// A class whose fields are private grants the description access with PLATFORM_RECORD_ACCESS(Type)
// inside its body.

namespace Platform {

// A mark on a field or method, read by tools that generate themselves from the description.
// `kind` names the tool's attribute (for example a toggle or a button); the rest is optional.
struct MemberMark {
    std::string kind;
    std::string label;
    int order = INT_MAX;
    std::vector<std::string> parameters;
    std::string modulePath;
    std::string callbackMethod;
    std::string validateMethod;
    bool callOnInit = false;
};

template <class T> class RecordType;

template <class V>
concept DescribedRecord = requires(const V* tag) {
    { PlatformRecordType(tag) } -> std::same_as<const RecordType<V>&>;
};

// The description of a record type.
template <DescribedRecord T> const RecordType<T>& TypeOf() {
    return PlatformRecordType(static_cast<const T*>(nullptr));
}

template <class T> struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::optional<FieldKind> elementKind; // for lists
    std::string alias;                    // a second name, e.g. a table column
    std::optional<MemberMark> mark;
    std::type_index valueType = typeid(void);

    std::function<std::string()> typeName; // lazily: a record may hold a list of itself
    std::function<void*(T&)> address;
    std::function<JsonValue(const T&)> toJson;
    std::function<bool(const JsonValue&, T&, JsonReadContext&)> fromJson;
    std::function<std::string(const T&)> toText;
    std::function<Result(T&, std::string_view)> fromText;

    std::string TypeName() const { return typeName(); }

    // Typed access; nothing when V is not the field's exact type.
    template <class V> V* Get(T& record) const {
        return valueType == std::type_index(typeid(V)) ? static_cast<V*>(address(record)) : nullptr;
    }
    template <class V> const V* Get(const T& record) const { return Get<V>(const_cast<T&>(record)); }
    template <class V> bool Set(T& record, V value) const {
        V* field = Get<V>(record);
        if (field == nullptr) {
            return false;
        }
        *field = std::move(value);
        return true;
    }

    std::string ToText(const T& record) const { return toText(record); }
    // On failure the field keeps its value and the message names the field.
    Result FromText(T& record, std::string_view text) const {
        Result result = fromText(record, text);
        if (!result.ok) {
            result.message = name + ": " + result.message;
        }
        return result;
    }
};

struct ParameterInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::string typeName;
    std::optional<std::string> defaultText; // declared with Param(name, text)
    std::string emptyValueText;             // the text of a value-initialised argument ("0", "", "false")
};

// The outcome of calling a described method: on success the text forms of what it returned
// (one per element when it returned a list, none for void).
struct MethodResult {
    bool ok = true;
    std::string message;
    std::vector<std::string> returned;

    explicit operator bool() const { return ok; }
    static MethodResult Failure(std::string message) { return {false, std::move(message), {}}; }
};

template <class T> struct MethodInfo {
    std::string name;
    std::vector<ParameterInfo> parameters;
    std::string returnTypeName;
    std::optional<MemberMark> mark;
    // Takes exactly one text per parameter.
    std::function<MethodResult(T&, const std::vector<std::string>&)> call;

    std::string Signature() const {
        std::string text = name + "(";
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            text += (i == 0 ? "" : ", ") + parameters[i].typeName + " " + parameters[i].name;
        }
        return text + ")";
    }

    // Calls the method with arguments given as text. Missing trailing arguments take their
    // declared defaults; too many, too few or an unreadable one is an error naming it, and the
    // method is not called.
    MethodResult Invoke(T& target, const std::vector<std::string>& arguments) const {
        if (arguments.size() > parameters.size()) {
            return MethodResult::Failure(Signature() + " takes " + std::to_string(parameters.size()) +
                                         " argument(s), got " + std::to_string(arguments.size()));
        }
        std::vector<std::string> complete = arguments;
        for (std::size_t i = arguments.size(); i < parameters.size(); ++i) {
            if (!parameters[i].defaultText) {
                return MethodResult::Failure(Signature() + ": missing argument " + std::to_string(i + 1) +
                                             " (" + parameters[i].name + "), got " +
                                             std::to_string(arguments.size()) + " argument(s)");
            }
            complete.push_back(*parameters[i].defaultText);
        }
        return call(target, complete);
    }
};

template <class T> class RecordType {
public:
    RecordType(std::string fullName, std::vector<FieldInfo<T>> fields, std::vector<MethodInfo<T>> methods)
        : _fullName(std::move(fullName)), _fields(std::move(fields)), _methods(std::move(methods)) {}

    // "Namespace.Class"; ShortName is "Class", NamespaceName "Namespace" (empty for none).
    const std::string& FullName() const { return _fullName; }
    std::string ShortName() const {
        auto dot = _fullName.rfind('.');
        return dot == std::string::npos ? _fullName : _fullName.substr(dot + 1);
    }
    std::string NamespaceName() const {
        auto dot = _fullName.rfind('.');
        return dot == std::string::npos ? std::string() : _fullName.substr(0, dot);
    }

    const std::vector<FieldInfo<T>>& Fields() const { return _fields; }
    const FieldInfo<T>* FindField(std::string_view name) const {
        for (const auto& field : _fields) {
            if (field.name == name) {
                return &field;
            }
        }
        return nullptr;
    }

    const std::vector<MethodInfo<T>>& Methods() const { return _methods; }
    const MethodInfo<T>* FindMethod(std::string_view name) const {
        for (const auto& method : _methods) {
            if (method.name == name) {
                return &method;
            }
        }
        return nullptr;
    }
    MethodResult Invoke(T& target, std::string_view method, const std::vector<std::string>& arguments) const {
        const MethodInfo<T>* info = FindMethod(method);
        if (info == nullptr) {
            return MethodResult::Failure(_fullName + " has no method " + std::string(method));
        }
        return info->Invoke(target, arguments);
    }

    // Every field under its name, in declaration order.
    JsonValue ToJson(const T& record) const {
        JsonValue object = JsonValue::object();
        for (const auto& field : _fields) {
            object[field.name] = field.toJson(record);
        }
        return object;
    }
    // Overwrites the fields whose names are present in `object`; unknown names are ignored,
    // missing ones keep their values, and a value that does not fit its field leaves the field
    // as it was and is recorded in the context.
    void ReadJson(const JsonValue& object, T& record, JsonReadContext& context) const {
        std::string path = context.path;
        for (const auto& field : _fields) {
            auto found = object.find(field.name);
            if (found == object.end()) {
                continue;
            }
            context.path = path.empty() ? field.name : path + "." + field.name;
            field.fromJson(*found, record, context);
        }
        context.path = path;
    }

private:
    std::string _fullName;
    std::vector<FieldInfo<T>> _fields;
    std::vector<MethodInfo<T>> _methods;
};

template <class V>
requires DescribedRecord<V>
struct ValueTraits<V> {
    static constexpr FieldKind Kind = FieldKind::Record;
    static std::string TypeName() { return TypeOf<V>().FullName(); }
    static JsonValue ToJson(const V& value) { return TypeOf<V>().ToJson(value); }
    // Reads into the existing value (fields absent from the object keep what they had), or into
    // a fresh one when the context asks for replacement.
    static bool FromJson(const JsonValue& json, V& out, JsonReadContext& context) {
        if (json.is_null() && context.nullRecordIsAbsent) {
            return true;
        }
        if (!json.is_object()) {
            context.Error("expected an object" + JsonReadContext::Found(json));
            return false;
        }
        if (context.replaceRecords) {
            V fresh{};
            TypeOf<V>().ReadJson(json, fresh, context);
            out = std::move(fresh);
            return true;
        }
        TypeOf<V>().ReadJson(json, out, context);
        return true;
    }
    static std::string ToText(const V& value) { return JsonText::Write(ToJson(value)); }
    // All or nothing: the value changes only when the whole text reads cleanly.
    static Result FromText(std::string_view text, V& out) {
        auto parsed = JsonText::Parse(text);
        if (!parsed.ok) {
            return Result::Failure(parsed.message);
        }
        std::vector<std::string> errors;
        JsonReadContext context{errors, {}};
        V copy = out;
        if (!FromJson(parsed.value, copy, context) || !errors.empty()) {
            return Result::Failure(errors.front());
        }
        out = std::move(copy);
        return {};
    }
};

// The mark setters shared by field and method builders; each makes the mark when it has none.
template <class Builder> class MarkBuilder {
public:
    Builder& Mark(MemberMark mark) {
        _mark = std::move(mark);
        return Self();
    }
    Builder& Mark(std::string kind, std::string label = {}) {
        EnsureMark().kind = std::move(kind);
        _mark->label = std::move(label);
        return Self();
    }
    Builder& Order(int order) {
        EnsureMark().order = order;
        return Self();
    }
    Builder& Parameters(std::vector<std::string> parameters) {
        EnsureMark().parameters = std::move(parameters);
        return Self();
    }
    Builder& ModulePath(std::string path) {
        EnsureMark().modulePath = std::move(path);
        return Self();
    }
    Builder& Callback(std::string method) {
        EnsureMark().callbackMethod = std::move(method);
        return Self();
    }
    Builder& Validate(std::string method) {
        EnsureMark().validateMethod = std::move(method);
        return Self();
    }
    Builder& CallOnInit(bool call = true) {
        EnsureMark().callOnInit = call;
        return Self();
    }

protected:
    std::optional<MemberMark> _mark;

private:
    Builder& Self() { return static_cast<Builder&>(*this); }
    MemberMark& EnsureMark() {
        if (!_mark) {
            _mark.emplace();
        }
        return *_mark;
    }
};

template <class T> class FieldBuilder : public MarkBuilder<FieldBuilder<T>> {
public:
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> FieldBuilder(const char* name, V Owner::*member) {
        using Traits = ValueTraits<V>;
        V T::*pointer = member;
        _info.name = name;
        _info.kind = Traits::Kind;
        if constexpr (Traits::Kind == FieldKind::List) {
            _info.elementKind = Traits::ElementKind;
        }
        _info.valueType = typeid(V);
        _info.typeName = [] { return Traits::TypeName(); };
        _info.address = [pointer](T& record) -> void* { return &(record.*pointer); };
        _info.toJson = [pointer](const T& record) { return Traits::ToJson(record.*pointer); };
        _info.fromJson = [pointer](const JsonValue& json, T& record, JsonReadContext& context) {
            return Traits::FromJson(json, record.*pointer, context);
        };
        _info.toText = [pointer](const T& record) { return Traits::ToText(record.*pointer); };
        _info.fromText = [pointer](T& record, std::string_view text) {
            return Traits::FromText(text, record.*pointer);
        };
    }

    FieldBuilder& Alias(std::string alias) {
        _info.alias = std::move(alias);
        return *this;
    }

    FieldInfo<T> Build() const {
        FieldInfo<T> info = _info;
        info.mark = this->_mark;
        return info;
    }

private:
    FieldInfo<T> _info;
};

namespace Detail {

template <class R> std::vector<std::string> ReturnedTexts(const R& value) {
    if constexpr (ValueTraits<R>::Kind == FieldKind::List) {
        std::vector<std::string> texts;
        for (const auto& element : value) {
            texts.push_back(ValueTraits<R>::Element::ToText(element));
        }
        return texts;
    } else {
        return {ValueTraits<R>::ToText(value)};
    }
}

template <class Tuple, std::size_t... Index>
Result ParseArguments(Tuple& values, const std::vector<std::string>& texts,
                      const std::vector<ParameterInfo>& parameters, std::index_sequence<Index...>) {
    Result result;
    auto parseOne = [&](auto& value, std::size_t index) {
        if (!result.ok) {
            return;
        }
        Result parsed = ValueTraits<std::decay_t<decltype(value)>>::FromText(texts[index], value);
        if (!parsed.ok) {
            result = Result::Failure("argument " + std::to_string(index + 1) + " (" + parameters[index].name +
                                     "): " + parsed.message);
        }
    };
    (parseOne(std::get<Index>(values), Index), ...);
    (void)parseOne; // a method without parameters
    (void)texts;
    return result;
}

} // namespace Detail

template <class T> class MethodBuilder : public MarkBuilder<MethodBuilder<T>> {
public:
    template <class Owner, class R, class... Args>
    requires std::is_base_of_v<Owner, T> MethodBuilder(const char* name, R (Owner::*method)(Args...)) {
        Init<R, Args...>(name, [method](T& target, std::decay_t<Args>&... values) -> R {
            return (target.*method)(values...);
        });
    }
    template <class Owner, class R, class... Args>
    requires std::is_base_of_v<Owner, T> MethodBuilder(const char* name, R (Owner::*method)(Args...) const) {
        Init<R, Args...>(name, [method](T& target, std::decay_t<Args>&... values) -> R {
            return (target.*method)(values...);
        });
    }

    // Names the next parameter, optionally with the text used when the argument is left out.
    MethodBuilder& Param(std::string name) {
        if (_nextParameter < _info.parameters.size()) {
            _info.parameters[_nextParameter++].name = std::move(name);
        }
        return *this;
    }
    MethodBuilder& Param(std::string name, std::string defaultText) {
        if (_nextParameter < _info.parameters.size()) {
            _info.parameters[_nextParameter].defaultText = std::move(defaultText);
        }
        return Param(std::move(name));
    }
    MethodInfo<T> Build() const {
        MethodInfo<T> info = _info;
        info.mark = this->_mark;
        info.call = [invoke = _invoke, parameters = _info.parameters,
                     name = info.name](T& target, const std::vector<std::string>& texts) {
            return invoke(target, texts, parameters, name);
        };
        return info;
    }

private:
    using Invoker = std::function<MethodResult(T&, const std::vector<std::string>&,
                                               const std::vector<ParameterInfo>&, const std::string&)>;

    template <class R, class... Args, class Callable> void Init(const char* name, Callable callable) {
        _info.name = name;
        std::size_t index = 0;
        ((_info.parameters.push_back(
             ParameterInfo{"arg" + std::to_string(++index), ValueTraits<std::decay_t<Args>>::Kind,
                           ValueTraits<std::decay_t<Args>>::TypeName(), std::nullopt,
                           ValueTraits<std::decay_t<Args>>::ToText(std::decay_t<Args>{})})),
         ...);
        if constexpr (std::is_void_v<R>) {
            _info.returnTypeName = "void";
        } else {
            _info.returnTypeName = ValueTraits<std::decay_t<R>>::TypeName();
        }
        _invoke = [callable](T& target, const std::vector<std::string>& texts,
                             const std::vector<ParameterInfo>& parameters,
                             const std::string& methodName) -> MethodResult {
            std::tuple<std::decay_t<Args>...> values;
            Result parsed =
                Detail::ParseArguments(values, texts, parameters, std::index_sequence_for<Args...>{});
            if (!parsed.ok) {
                return MethodResult::Failure(methodName + ": " + parsed.message);
            }
            // Game code raises no exceptions, but a library call inside a command might; the
            // caller gets it as an error instead of an abort.
            try {
                if constexpr (std::is_void_v<R>) {
                    std::apply([&](auto&... arguments) { callable(target, arguments...); }, values);
                    return {};
                } else {
                    auto returned = std::apply(
                        [&](auto&... arguments) { return callable(target, arguments...); }, values);
                    return {true, {}, Detail::ReturnedTexts<std::decay_t<R>>(returned)};
                }
            } catch (const std::exception& error) {
                return MethodResult::Failure(methodName + ": " + error.what());
            } catch (...) {
                return MethodResult::Failure(methodName + ": unknown error");
            }
        };
    }

    MethodInfo<T> _info;
    Invoker _invoke;
    std::size_t _nextParameter = 0;
};

namespace Detail {

template <class T>
void AddEntry(std::vector<FieldInfo<T>>& fields, std::vector<MethodInfo<T>>&, const FieldBuilder<T>& field) {
    fields.push_back(field.Build());
}
template <class T>
void AddEntry(std::vector<FieldInfo<T>>&, std::vector<MethodInfo<T>>& methods,
              const MethodBuilder<T>& method) {
    methods.push_back(method.Build());
}

} // namespace Detail

namespace Detail {

// Files follow the order fields are listed in, which must be their declaration order. For plain
// structs that order is visible in memory, so a field listed out of place (or twice) is reported
// once, when the description is first used.
template <class T>
void CheckListedInDeclarationOrder(const std::string& fullName, const std::vector<FieldInfo<T>>& fields) {
    if constexpr (std::is_aggregate_v<T> && std::is_default_constructible_v<T>) {
        T probe{};
        const void* previous = nullptr;
        const std::string* previousName = nullptr;
        for (const auto& field : fields) {
            const void* at = field.address(probe);
            if (previous != nullptr && !std::less<const void*>()(previous, at)) {
                Log::Error(fullName + ": field " + field.name + " is listed after " + *previousName +
                           " but not declared after it; list fields once each, in declaration order");
            }
            previous = at;
            previousName = &field.name;
        }
    }
}

} // namespace Detail

template <class T, class... Entries>
RecordType<T> BuildRecordType(std::string fullName, const Entries&... entries) {
    std::vector<FieldInfo<T>> fields;
    std::vector<MethodInfo<T>> methods;
    (Detail::AddEntry<T>(fields, methods, entries), ...);
    Detail::CheckListedInDeclarationOrder(fullName, fields);
    return RecordType<T>(std::move(fullName), std::move(fields), std::move(methods));
}

} // namespace Platform

#define PLATFORM_RECORD(Type, FullName, ...)                                                                 \
    [[maybe_unused]] inline const ::Platform::RecordType<Type>& PlatformRecordType(const Type*) {            \
        using Self [[maybe_unused]] = Type;                                                                  \
        static const ::Platform::RecordType<Type> description =                                              \
            ::Platform::BuildRecordType<Type>(FullName __VA_OPT__(, ) __VA_ARGS__);                          \
        return description;                                                                                  \
    }
#define PLATFORM_RECORD_ACCESS(Type)                                                                         \
    friend const ::Platform::RecordType<Type>& PlatformRecordType(const Type*)
#define PLATFORM_FIELD(member) ::Platform::FieldBuilder<Self>(#member, &Self::member)
#define PLATFORM_METHOD(member) ::Platform::MethodBuilder<Self>(#member, &Self::member)
#ifndef FIELD
#define FIELD(member) PLATFORM_FIELD(member)
#endif
#ifndef METHOD
#define METHOD(member) PLATFORM_METHOD(member)
#endif
