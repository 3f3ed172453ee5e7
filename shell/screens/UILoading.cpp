/*
 * Moves a progress bar smoothly towards a polled value. Each Update asks the record's function for
 * progress and passes the clamped result to OnProgressChanged, which starts a new move when the
 * target changes. Only one move may run at a time, as each writes _curProgress, so StopBar comes
 * before every start and reset.
 */
#include "shell/screens/UILoading.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/io/Format.h"

using Velloc::GUI::GUIParameter;

namespace {
// The percentage shown for a progress value; halves go to the even neighbour (12.5 -> 12).
int Percent(float progress) {
    return static_cast<int>(std::nearbyint(progress * 100.0f));
}
} // namespace

void UILoading::SetElements(const Elements& elements) {
    _progressingTextPercent = elements.progressingTextPercent;
    _progressIMGFill = elements.progressIMGFill;
}

void UILoading::StopBar() {
    _lerpCorou.Stop();
    _lerpCorou = Platform::RoutineHandle();
}

bool UILoading::Show(const GUIParameter& parameter) {
    // Must precede the reset: a move still running would write its own value over _curProgress on
    // a later frame.
    StopBar();
    _curProgress = 0;
    _tarProgress = 0;
    if (_progressingTextPercent) {
        _progressingTextPercent->SetText(Platform::Format("{0}%", 0));
    }
    if (parameter.empty()) {
        _data.reset();
    } else if (std::shared_ptr<Data> record = Velloc::GUI::GUIParameters::Record<Data>(parameter)) {
        _data = std::move(record);
    }
    return GUIBase::Show(parameter);
}

void UILoading::Hide(const GUIParameter& parameter) {
    GUIBase::Hide(parameter);
}

void UILoading::Update() {
    GUIBase::Update();
    // Copied: the function may replace itself through SetFuncGetProgress.
    std::shared_ptr<Data> data = _data;
    if (!data || !data->GetProgress) {
        return;
    }
    std::function<float()> getProgress = data->GetProgress;
    float progress = getProgress();
    // NaN is unequal to everything, so it would pass the target check in OnProgressChanged on
    // every frame and restart the bar each time.
    if (std::isnan(progress)) {
        return;
    }
    OnProgressChanged(std::clamp(progress, 0.0f, 1.0f));
}

void UILoading::OnProgressChanged(float progress) {
    if (progress == _tarProgress) {
        return;
    }
    _tarProgress = progress;
    StopBar();
    _lerpCorou = Platform::StartRoutine(*this, LerpProgressIE(ProgressMoveDuration));
}

void UILoading::SetFuncGetProgress(std::function<float()> value) {
    if (_data) {
        _data->GetProgress = std::move(value);
    }
}

void UILoading::ShowProgress() {
    if (_progressingTextPercent) {
        _progressingTextPercent->SetText(Platform::Format("{0}%", Percent(_curProgress)));
    }
    if (_progressIMGFill) {
        _progressIMGFill->SetFillAmount(_curProgress);
    }
}

Platform::Routine UILoading::LerpProgressIE(float duration) {
    float start = _curProgress;
    float t = 0;
    while (true) {
        // With start 0.2 and target 0.6, t = 0.5 gives 0.4, shown as 40%. A frame of 0.05 s adds
        // 0.25 to t when duration is 0.2.
        _curProgress = start + std::clamp(t, 0.0f, 1.0f) * (_tarProgress - start);
        ShowProgress();
        co_await Platform::Tasks::EndOfFrame();
        t += static_cast<float>(Platform::Time::DeltaTime()) * (1.0f / duration);
        if (t >= 1) {
            break;
        }
    }
    // The loop ends once t reaches 1 without drawing that step, so the exact target is set here.
    _curProgress = _tarProgress;
    ShowProgress();
}
