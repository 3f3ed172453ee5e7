/*
 * Turns a mark into the strings the panel needs: the template path to build from, the label to
 * show and a name for log lines. The results depend on the arguments alone, and GMToUIBase asks
 * for them while it makes widgets.
 */
#include "debug/panel/GMAttributes.h"

#include <cctype>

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
    // A mark of another kind without its own path yields an empty path, which
    // GMToUIBase::Instantiate answers with null.
    return {};
}

std::string GMAttributes::LableName(std::string_view memberName, const Platform::MemberMark& mark) {
    if (!mark.label.empty()) {
        return mark.label;
    }
    // A capital not at a word boundary (the pattern \B[A-Z]): one with a word character (letter,
    // digit or underscore) just before it.
    auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    std::string spaced;
    for (std::size_t i = 0; i < memberName.size(); ++i) {
        const char c = memberName[i];
        // Every capital in a run is split as well: "UseHTTP" gives "Use H T T P".
        if (i > 0 && c >= 'A' && c <= 'Z' && isWordCharacter(memberName[i - 1])) {
            spaced += ' ';
        }
        spaced += c;
    }
    return spaced;
}

std::string GMAttributes::TextForm(const Platform::MemberMark& mark) {
    return "Tovrik.ModuleGMTool2." + (mark.kind.empty() ? std::string("(no mark)") : mark.kind);
}

} // namespace Tovrik::ModuleGMTool2
