/*
 * Declares a label component that receives its config and text widget from outside and combines
 * them a single time.
 */
#pragma once

#include <memory>
#include <string>

#include "debug/BuildNumberConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Tovrik::GMTool2 {

// The version label: "v" + the app's version + "(" + the build number + ")", e.g. "v1.2.3(45)".
class UIBuildNumber : public Platform::Component {
public:
    // Call before Start; a config set later does not refresh the label.
    void SetBuildNumberConfig(std::shared_ptr<const BuildNumberConfig> value) { _buildNumberConfig = std::move(value); }
    void SetTmpBuildNumber(Platform::Text* label) { _tmpBuildNumber = label; }

    // Static and independent of component state, so the format can be used without a scene object.
    static std::string LabelText(const std::string& version, const std::string& buildNumber);

    void Start() override;

private:
    std::shared_ptr<const BuildNumberConfig> _buildNumberConfig;
    Platform::Ref<Platform::Text> _tmpBuildNumber;
};

} // namespace Tovrik::GMTool2
