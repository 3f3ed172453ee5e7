/*
 * Keeps a growing text with the newest line first and mirrors it to a label. Start fixes whether
 * Log lets lines through, so the label must be set before it runs.
 */
#include "debug/DebugLogService.h"

#include "platform/ui/Text.h"

namespace Velloc::Services {

void DebugLogService::Start() {
    _isEnable = _contentText.Get() != nullptr;
    _contentStr.clear();
    if (_isEnable) {
        _contentText->SetText("");
    }
}

// Unlike Log, this does not check the enabled flag.
void DebugLogService::SetContent(const std::string& str) {
    _contentStr = str + "\n" + _contentStr;
    if (Platform::Text* label = _contentText.Get()) {
        label->SetText(_contentStr);
    }
}

void DebugLogService::Log(const std::string& str) {
    DebugLogService* service = instance();
    if (service != nullptr && service->_isEnable) {
        service->SetContent(str);
    }
}

void DebugLogService::LogError(const std::string& str) { Log("<color=red>" + str + "</color>"); }

void DebugLogService::LogWarning(const std::string& str) { Log("<color=yellow>" + str + "</color>"); }

} // namespace Velloc::Services
