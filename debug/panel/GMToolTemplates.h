#pragma once

namespace Tovrik::ModuleGMTool2 {

// The five widget templates of the debug panel, registered with the app's templates under their
// paths ("GMTool2/GMButton", "GMTool2/GMCommand", "GMTool2/GMToggle", "GMTool2/GMInputField",
// "GMTool2/GMDropdownOptions"). Each is one row of the panel; the panel's layout sets the width.
class GMToolTemplates {
public:
    static constexpr float RowWidth = 860;
    static constexpr float RowHeight = 96;
    static constexpr float FontSize = 38;

    static void RegisterAll();
    static void UnregisterAll();
};

} // namespace Tovrik::ModuleGMTool2
