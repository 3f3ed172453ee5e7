#include "debug/panel/GMAttributes.h"

#include <regex>

namespace Tovrik::ModuleGMTool2 {

std::string GMAttributes::GetModulePath(const Platform::MemberMark& mark) {
    if (mark.kind == GMCommand) {
        return CommandPath;
    }
    if (!mark.modulePath.empty()) {
        return mark.modulePath;
    }
    if (mark.kind == GMButton) {
        return ButtonPath;
    }
    if (mark.kind == GMToogle) {
        return TogglePath;
    }
    if (mark.kind == GMInputField) {
        return InputFieldPath;
    }
    if (mark.kind == GMDropdownOptions) {
        return DropdownOptionsPath;
    }
    return {};
}

std::string GMAttributes::LableName(std::string_view memberName, const Platform::MemberMark& mark) {
    if (!mark.label.empty()) {
        return mark.label;
    }
    // \B: a capital with a word character (letter, digit or underscore) before it.
    static const std::regex capitalInsideWord(R"((\B[A-Z]))");
    return std::regex_replace(std::string(memberName), capitalInsideWord, " $1");
}

std::string GMAttributes::TextForm(const Platform::MemberMark& mark) {
    return "Tovrik.ModuleGMTool2." + (mark.kind.empty() ? std::string("(no mark)") : mark.kind);
}

bool GMAttributes::IsFieldMark(std::string_view kind) {
    return kind == GMToogle || kind == GMInputField || kind == GMDropdownOptions;
}

} // namespace Tovrik::ModuleGMTool2
