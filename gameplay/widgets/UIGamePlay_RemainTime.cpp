/*
 * Turns the shared remaining time into clock text and writes it to a label. The static formatter
 * needs no instance. The change event and the first read in OnEnable share one handler, so both
 * show a time alike.
 */
#include "gameplay/widgets/UIGamePlay_RemainTime.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ObjectRemap.h"

namespace Pennfold::Gameplay {

std::string UIGamePlay_RemainTime::FormatRemainTime(float seconds) {
    double magnitude = std::fabs(static_cast<double>(seconds));
    // Infinity is caught here as well: fmod would turn it into NaN, which llround cannot convert.
    if (!std::isfinite(magnitude)) {
        magnitude = 0;
    }
    // Only minutes within the hour and seconds are shown, so whole days can be dropped first;
    // that keeps the millisecond count small whatever the value.
    constexpr double secondsPerDay = 86400.0;
    magnitude = std::fmod(magnitude, secondsPerDay);
    // Rounding comes before the split, so 59.9996 becomes 60000 ms and shows "01:00", not "00:59".
    const long long milliseconds = std::llround(magnitude * 1000.0);
    const long long minutes = (milliseconds / 60000) % 60;
    const long long wholeSeconds = (milliseconds / 1000) % 60;
    // Both numbers are at most 59, so five characters and the terminator fit.
    char text[8];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, wholeSeconds);
    return text;
}

void UIGamePlay_RemainTime::OnEnable() {
    GameControllerRuntimeData* data = _gameControllerRuntimeData.get();
    if (data == nullptr) {
        return;
    }
    data->OnCurRemainGameTimeChanged.RemoveOwner(this);
    data->OnCurRemainGameTimeChanged.Add(this, [this](float seconds) { OnRemainGameTimeChanged(seconds); });
    OnRemainGameTimeChanged(data->curRemainGameTime());
}

void UIGamePlay_RemainTime::OnDisable() {
    if (GameControllerRuntimeData* data = _gameControllerRuntimeData.get()) {
        data->OnCurRemainGameTimeChanged.RemoveOwner(this);
    }
}

void UIGamePlay_RemainTime::OnRemainGameTimeChanged(float seconds) {
    if (Platform::Text* label = _tmpCurGameTime.Get()) {
        label->SetText(FormatRemainTime(seconds));
    }
}

void UIGamePlay_RemainTime::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_tmpCurGameTime);
}

} // namespace Pennfold::Gameplay
