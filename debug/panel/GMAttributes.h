#pragma once

#include <string>
#include <string_view>

#include "platform/io/RecordType.h"

namespace Tovrik::ModuleGMTool2 {

// The panel's marks. A marked member of a record description (Platform::MemberMark) names its
// mark in `kind`; the rest of the mark (order, label, parameters, template path, callback,
// validation, call-on-init) is the mark's own settings. Methods take GMButton or GMCommand,
// fields GMToogle, GMInputField or GMDropdownOptions.
class GMAttributes {
public:
    // Method marks.
    static constexpr const char* GMButton = "GMButton";
    static constexpr const char* GMCommand = "GMCommand";
    // Field marks.
    static constexpr const char* GMToogle = "GMToogle";
    static constexpr const char* GMInputField = "GMInputField";
    static constexpr const char* GMDropdownOptions = "GMDropdownOptions";

    // Widget templates shipped with the app, by mark.
    static constexpr const char* ButtonPath = "GMTool2/GMButton";
    static constexpr const char* CommandPath = "GMTool2/GMCommand";
    static constexpr const char* TogglePath = "GMTool2/GMToggle";
    static constexpr const char* InputFieldPath = "GMTool2/GMInputField";
    static constexpr const char* DropdownOptionsPath = "GMTool2/GMDropdownOptions";

    // The widget template a mark builds from: the mark's own path when it has one, else its
    // kind's default. A command always uses the shared console's template.
    static std::string GetModulePath(const Platform::MemberMark& mark);

    // The label shown for a member: the mark's label when it has one, else the member's name
    // with a space before every capital that does not start a word ("isUseLocalTime" gives
    // "is Use Local Time"; an underscore is part of a word, so "ShowAds_Interstitial" gives
    // "Show Ads_ Interstitial").
    static std::string LableName(std::string_view memberName, const Platform::MemberMark& mark);

    // The mark's text form in log lines.
    static std::string TextForm(const Platform::MemberMark& mark);
};

} // namespace Tovrik::ModuleGMTool2
