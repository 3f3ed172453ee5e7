#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"

// The tutorial overlay through which every scripted tutorial speaks. One record describes one
// step: a pointing hand and a zoom ring over world points, a line of text, and a copy of one
// screen object shown above a dark background, where it stands out and can be tapped. A new step
// is shown by hiding the overlay and showing it again with the next record.
//
// The overlay hides at once (it has no transition). While a step can be closed, a tap anywhere
// outside the copy closes it; while it cannot, the overlay lets taps through to the board and
// the screens below, so the player acts on what it points at.
class UITutorial : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        // The camera that sees the step's world points (none for points on a screen, which are
        // screen points already); everything else starts absent, null or false, with the match
        // factor 0.5.
        explicit Data(Platform::Camera* worldCamera) : _worldCamera(worldCamera) {}

        Platform::Camera* worldCamera() const { return _worldCamera.Get(); }
        const std::optional<Platform::Vector3>& handWPos() const { return _handWPos; }
        const std::optional<Platform::Vector3>& zoomWPos() const { return _zoomWPos; }
        const std::optional<std::string>& tutorialText() const { return _tutorialText; }
        const std::optional<Platform::Vector2>& tutorialTextAnchorPos() const {
            return _tutorialTextAnchorPos;
        }
        Platform::GameObject* uiHighLightGobj() const { return _uiHighLightGobj.Get(); }
        const std::function<void(Platform::GameObject*)>& onUIHighLightInstantiateObj() const {
            return _onUIHighLightInstantiateObj;
        }
        const std::function<void()>& onBeforeHide() const { return _onBeforeHide; }
        bool isAllowClose() const { return _isAllowClose; }
        float matchWidthOrHeight() const { return _matchWidthOrHeight; }

        void SetHandWPos(std::optional<Platform::Vector3> value) { _handWPos = value; }
        void SetZoomWPos(std::optional<Platform::Vector3> value) { _zoomWPos = value; }
        void SetTutorialText(std::optional<std::string> value) { _tutorialText = std::move(value); }
        void SetTutorialTextAnchorPos(std::optional<Platform::Vector2> value) {
            _tutorialTextAnchorPos = value;
        }
        void SetUIHighLightGobj(Platform::GameObject* value) { _uiHighLightGobj = value; }
        void SetOnUIHighLightInstantiateObj(std::function<void(Platform::GameObject*)> value) {
            _onUIHighLightInstantiateObj = std::move(value);
        }
        void SetOnBeforeHide(std::function<void()> value) { _onBeforeHide = std::move(value); }
        void SetIsAllowClose(bool value) { _isAllowClose = value; }
        void SetMatchWidthOrHeight(float value) { _matchWidthOrHeight = value; }

    private:
        Platform::Ref<Platform::Camera> _worldCamera;
        std::optional<Platform::Vector3> _handWPos;
        std::optional<Platform::Vector3> _zoomWPos;
        std::optional<std::string> _tutorialText;
        std::optional<Platform::Vector2> _tutorialTextAnchorPos;
        Platform::Ref<Platform::GameObject> _uiHighLightGobj;
        std::function<void(Platform::GameObject*)> _onUIHighLightInstantiateObj;
        std::function<void()> _onBeforeHide;
        bool _isAllowClose = false;
        float _matchWidthOrHeight = 0.5f;
    };

    // The objects of the overlay's layout, set by its template.
    struct Elements {
        Platform::Canvas* canvas = nullptr;
        Platform::CanvasScaler* canvasScaler = nullptr;
        Platform::RectTransform* canvasRect = nullptr;
        Platform::RectTransform* handGobj = nullptr;
        Platform::RectTransform* textRect = nullptr;
        Platform::Text* tmpTutorial = nullptr;
        Platform::RectTransform* highLightBG = nullptr;
        Platform::RectTransform* zoomRect = nullptr;
        // The full-screen area behind the content, and its button.
        Platform::Image* emptySpace = nullptr;
        Platform::Button* btnEmptySpace = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetAudioRuntimeData(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> value) {
        _audioRuntimeData = std::move(value);
    }

    // Takes the record and lays the overlay out for it, then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // Runs the record's onBeforeHide, forgets the record and the copy, then hides.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;

    // Lays the overlay out for a record (none: nothing shown but the empty space).
    void SetUp(const std::shared_ptr<Data>& data);
    // The tap on the empty space: hides the overlay when there is no record or the record
    // allows closing; otherwise nothing.
    void OnEmptySpaceClicked();
    // Waits delaySeconds of game time (whole milliseconds), then runs onDelayDone unless cancelled.
    static Platform::Task<void> DelayDo(Platform::CancellationToken cancelToken, float delaySeconds,
                                        std::function<void()> onDelayDone);

    const std::shared_ptr<Data>& data() const { return _data; }
    Platform::RectTransform* handGobj() const { return _handGobj.Get(); }
    Platform::RectTransform* zoomRect() const { return _zoomRect.Get(); }
    Platform::RectTransform* textRect() const { return _textRect.Get(); }
    Platform::Text* tmpTutorial() const { return _tmpTutorial.Get(); }
    Platform::RectTransform* highLightBG() const { return _highLightBG.Get(); }
    // The copy of the current step's highlighted object; none without one.
    Platform::GameObject* highLightCopy() const { return _highLightCopy.Get(); }

    void Awake() override;

private:
    // Puts a marker over a world point seen through the record's camera, or hides it.
    void Place(Platform::RectTransform* marker, const std::optional<Platform::Vector3>& worldPosition,
               const Data& data);
    void DestroyHighLightCopy();
    void SetEmptySpaceCloses(bool value);

    Platform::Ref<Platform::Canvas> _canvas;
    Platform::Ref<Platform::CanvasScaler> _canvasScaler;
    Platform::Ref<Platform::RectTransform> _canvasRect;
    Platform::Ref<Platform::RectTransform> _handGobj;
    Platform::Ref<Platform::RectTransform> _textRect;
    Platform::Ref<Platform::Text> _tmpTutorial;
    Platform::Ref<Platform::RectTransform> _highLightBG;
    Platform::Ref<Platform::RectTransform> _zoomRect;
    Platform::Ref<Platform::Image> _emptySpace;
    Platform::Ref<Platform::Button> _btnEmptySpace;
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<Data> _data;
    Platform::Ref<Platform::GameObject> _highLightCopy;
    // Counts the shows, so a hide can tell that its record's onBeforeHide showed the next step.
    long _shows = 0;
    // The text box's position as laid out, for records without a position of their own.
    Platform::Vector2 _textLaidOutPosition;
};
