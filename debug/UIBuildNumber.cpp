/*
 * Fills the version label once, at Start, from the application version and the optional build
 * number config.
 */
#include "debug/UIBuildNumber.h"

#include "platform/core/Application.h"
#include "platform/ui/Text.h"

namespace Tovrik::GMTool2 {

std::string UIBuildNumber::LabelText(const std::string& version, const std::string& buildNumber) {
    return "v" + version + "(" + buildNumber + ")";
}

void UIBuildNumber::Start() {
    Platform::Text* label = _tmpBuildNumber.Get();
    if (label == nullptr) {
        return;
    }
    // Without a config the build number is empty, so version 1.2.3 shows as "v1.2.3()".
    label->SetText(LabelText(Platform::Application::Version(),
                             _buildNumberConfig ? _buildNumberConfig->GetBuildNumber() : std::string()));
}

} // namespace Tovrik::GMTool2
