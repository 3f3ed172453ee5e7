#pragma once

#include <string>

#include "foundation/singleton/ScriptableRuntimeData.h"

namespace Tovrik::GMTool2 {

// The build number shown beside the version, an asset of the app.
class BuildNumberConfig : public Velloc::Internal::ScriptableRuntimeData {
public:
    void SetBuildNumber(std::string value) { _buildNumber = std::move(value); }
    const std::string& GetBuildNumber() const { return _buildNumber; }

private:
    std::string _buildNumber;
};

} // namespace Tovrik::GMTool2
