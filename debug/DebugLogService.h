#pragma once

#include <string>

#include "foundation/singleton/MonoSingleton.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Velloc::Services {

// An on-screen log for debugging code: each line goes on top of the label, newest first, with
// no length limit. Without a label it stays disabled and takes nothing. The game itself writes
// nothing here.
class DebugLogService : public Tovrik::Singleton::MonoSingleton<DebugLogService> {
public:
    void SetContentText(Platform::Text* label) { _contentText = label; }
    bool isEnable() const { return _isEnable; }
    const std::string& contentStr() const { return _contentStr; }

    // Nothing when there is no service or it is disabled.
    static void Log(const std::string& str);
    // In red / yellow, with the label's colour markup.
    static void LogError(const std::string& str);
    static void LogWarning(const std::string& str);

    void SetContent(const std::string& str);

    void Start() override;

private:
    Platform::Ref<Platform::Text> _contentText;
    bool _isEnable = false;
    std::string _contentStr;
};

} // namespace Velloc::Services
