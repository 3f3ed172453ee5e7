#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/io/RecordType.h"

namespace Tovrik::ModuleGMTool2 {

// A described method bound to the object it runs on, as the panel's widgets call it: by text
// arguments, converted by the description's converters (never evaluated).
struct GMMethod {
    std::string name;
    std::optional<Platform::MemberMark> mark;
    std::vector<Platform::ParameterInfo> parameters;
    // Takes exactly one text per parameter.
    std::function<Platform::MethodResult(const std::vector<std::string>&)> call;

    // Calls with one text per parameter; another number of texts is an error naming the method.
    Platform::MethodResult Invoke(const std::vector<std::string>& arguments) const;
};

// A described field bound to the record that holds it.
struct GMField {
    std::string name;
    std::optional<Platform::MemberMark> mark;
    Platform::FieldKind kind = Platform::FieldKind::Int;
    std::string typeName;
    std::function<std::string()> getText;
    // On failure the field keeps its value.
    std::function<Platform::Result(std::string_view)> setText;
};

// Signed and unsigned integers, float and double: the fields a drop-down may pick numbers for.
bool IsNumericType(Platform::FieldKind kind);

// The methods of P's description, in declaration order, bound to target. A component target is
// held by a handle: once it is destroyed its methods fail instead of reaching it.
template <Platform::DescribedRecord P> std::vector<GMMethod> GMMethodsOf(P& target) {
    std::function<P*()> resolve;
    if constexpr (std::is_base_of_v<Platform::Object, P>) {
        resolve = [handle = Platform::Ref<P>(&target)] { return handle.Get(); };
    } else {
        resolve = [&target] { return &target; };
    }
    std::vector<GMMethod> methods;
    for (const Platform::MethodInfo<P>& info : Platform::TypeOf<P>().Methods()) {
        methods.push_back(GMMethod{info.name, info.mark, info.parameters,
                                   [resolve, &info](const std::vector<std::string>& texts) {
                                       P* live = resolve();
                                       if (live == nullptr) {
                                           return Platform::MethodResult::Failure(info.name + ": the panel is gone");
                                       }
                                       return info.call(*live, texts);
                                   }});
    }
    return methods;
}

// The methods of T's description bound to a shared record.
template <Platform::DescribedRecord T> std::vector<GMMethod> GMMethodsOf(const std::shared_ptr<T>& record) {
    std::vector<GMMethod> methods;
    for (const Platform::MethodInfo<T>& info : Platform::TypeOf<T>().Methods()) {
        methods.push_back(GMMethod{info.name, info.mark, info.parameters,
                                   [record, &info](const std::vector<std::string>& texts) {
                                       return info.call(*record, texts);
                                   }});
    }
    return methods;
}

// The fields of T's description, in declaration order, bound to a shared record.
template <Platform::DescribedRecord T> std::vector<GMField> GMFieldsOf(const std::shared_ptr<T>& record) {
    std::vector<GMField> fields;
    for (const Platform::FieldInfo<T>& info : Platform::TypeOf<T>().Fields()) {
        fields.push_back(GMField{info.name, info.mark, info.kind, info.TypeName(),
                                 [record, &info] { return info.ToText(*record); },
                                 [record, &info](std::string_view text) { return info.FromText(*record, text); }});
    }
    return fields;
}

} // namespace Tovrik::ModuleGMTool2
