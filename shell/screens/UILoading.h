#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/gui/GUIBase.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The full loading screen: a fill bar and a percentage that ease towards the value of a progress
// function, read every frame while the screen is up.
class UILoading : public Velloc::GUI::GUIBase {
public:
    // Game time, in seconds, the bar takes to reach a new target.
    static constexpr float ProgressMoveDuration = 0.2f;

    // The screen's parameter record. GetProgress is read every frame while the screen is up and
    // may be replaced later (SetFuncGetProgress), so it must never reach into an object that can
    // go away before it: capture a plain value, a shared or weak pointer, or build it with
    // ProgressOf from a handle.
    class Data {
    public:
        Data() = default;

        std::function<float()> GetProgress;

        // A progress function reading source while it lives; once source is gone (its scene
        // unloaded) it keeps answering the last value it read (0 before the first read) and never
        // touches the source again.
        template <class T, class Read>
        static std::function<float()> ProgressOf(Platform::Ref<T> source, Read read) {
            // Shared, so every copy of the function answers the same last value.
            auto last = std::make_shared<float>(0.0f);
            return [source = std::move(source), read = std::move(read), last] {
                if (T* target = source.Get()) {
                    *last = read(*target);
                }
                return *last;
            };
        }
        template <class T, class Read>
        static std::function<float()> ProgressOf(std::weak_ptr<T> source, Read read) {
            auto last = std::make_shared<float>(0.0f);
            return [source = std::move(source), read = std::move(read), last] {
                if (std::shared_ptr<T> target = source.lock()) {
                    *last = read(*target);
                }
                return *last;
            };
        }
    };

    struct Elements {
        Platform::Text* progressingTextPercent = nullptr;
        Platform::Image* progressIMGFill = nullptr;
    };
    void SetElements(const Elements& elements);

    // Stops the bar, resets it to 0 ("0%"; the fill is left as it is) and takes the record: an
    // empty list drops it, a Data first element replaces it, any other first element keeps it.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // The base hide; the record and the values stay.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;
    // The back key, then the progress function's value (clamped to 0..1) as the bar's target. A
    // value that is not a number is skipped.
    void Update() override;

    // Starts a move of the bar to progress unless that is already the target.
    void OnProgressChanged(float progress);
    // Replaces the progress function of the record held; nothing without one.
    void SetFuncGetProgress(std::function<float()> value);

    float curProgress() const { return _curProgress; }
    float tarProgress() const { return _tarProgress; }
    bool IsBarMoving() const { return _lerpCorou.IsRunning(); }
    const std::shared_ptr<Data>& data() const { return _data; }

private:
    Platform::Routine LerpProgressIE(float duration);
    void StopBar();
    void ShowProgress();

    Platform::Ref<Platform::Text> _progressingTextPercent;
    Platform::Ref<Platform::Image> _progressIMGFill;
    std::shared_ptr<Data> _data;
    Platform::RoutineHandle _lerpCorou;
    float _curProgress = 0;
    float _tarProgress = 0;
};
