#include "shell/screens/UITutorial.h"

#include "platform/core/Templates.h"
#include "shell/screens/ScreenSounds.h"
#include "shell/screens/UIGamePlay.h"

using Velloc::GUI::GUIParameter;

void UITutorial::SetElements(const Elements& elements) {
    _canvas = elements.canvas;
    _canvasScaler = elements.canvasScaler;
    _canvasRect = elements.canvasRect;
    _handGobj = elements.handGobj;
    _textRect = elements.textRect;
    _tmpTutorial = elements.tmpTutorial;
    _highLightBG = elements.highLightBG;
    _zoomRect = elements.zoomRect;
    _emptySpace = elements.emptySpace;
    _btnEmptySpace = elements.btnEmptySpace;
    if (Platform::RectTransform* text = _textRect.Get()) {
        _textLaidOutPosition = text->AnchoredPosition();
    }
}

void UITutorial::Awake() {
    BindButton(_btnEmptySpace.Get(), [this] { OnEmptySpaceClicked(); });
}

bool UITutorial::Show(const GUIParameter& parameter) {
    ++_shows;
    _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
    SetUp(_data);
    return GUIBase::Show(parameter);
}

void UITutorial::Hide(const GUIParameter& parameter) {
    const long shows = _shows;
    std::shared_ptr<Data> data = std::move(_data);
    _data.reset();
    DestroyHighLightCopy();
    if (data && data->onBeforeHide()) {
        data->onBeforeHide()();
    }
    if (_shows != shows) {
        return; // onBeforeHide showed the next step: that one stands
    }
    GUIBase::Hide(parameter);
}

void UITutorial::SetUp(const std::shared_ptr<Data>& data) {
    DestroyHighLightCopy();
    if (Platform::CanvasScaler* scaler = _canvasScaler.Get()) {
        scaler->SetMatchWidthOrHeight(data ? data->matchWidthOrHeight() : 0.5f);
    }
    // The positions below are read in the new scale.
    Platform::Canvas::ForceUpdateCanvases();
    SetEmptySpaceCloses(!data || data->isAllowClose());
    if (!data) {
        for (Platform::RectTransform* part :
             {_handGobj.Get(), _zoomRect.Get(), _textRect.Get(), _highLightBG.Get()}) {
            if (part != nullptr) {
                part->GetGameObject().SetActive(false);
            }
        }
        return;
    }
    Place(_handGobj.Get(), data->handWPos(), *data);
    Place(_zoomRect.Get(), data->zoomWPos(), *data);

    if (Platform::RectTransform* text = _textRect.Get()) {
        text->GetGameObject().SetActive(data->tutorialText().has_value());
        if (data->tutorialText()) {
            if (Platform::Text* label = _tmpTutorial.Get()) {
                label->SetText(*data->tutorialText());
            }
            // A step without a place of its own shows the text where the layout puts it, not
            // where an earlier step moved it.
            text->SetAnchoredPosition(data->tutorialTextAnchorPos().value_or(_textLaidOutPosition));
        }
    }

    Platform::RectTransform* background = _highLightBG.Get();
    Platform::GameObject* source = data->uiHighLightGobj();
    if (background == nullptr) {
        return;
    }
    background->GetGameObject().SetActive(source != nullptr);
    if (source == nullptr) {
        return;
    }
    Platform::GameObject* copy = Platform::Clone(*source, &background->GetGameObject(), true);
    if (copy == nullptr) {
        return;
    }
    copy->GetTransform().SetPosition(source->GetTransform().Position());
    copy->GetTransform().SetLocalScale(source->GetTransform().LocalScale());
    copy->SetActive(true);
    _highLightCopy = copy;
    if (data->onUIHighLightInstantiateObj()) {
        data->onUIHighLightInstantiateObj()(copy);
    }
}

void UITutorial::Place(Platform::RectTransform* marker, const std::optional<Platform::Vector3>& worldPosition,
                       const Data& data) {
    if (marker == nullptr) {
        return;
    }
    Platform::RectTransform* canvasRect = _canvasRect.Get();
    bool placed = false;
    Platform::Vector2 local;
    if (worldPosition && canvasRect != nullptr) {
        if (const Platform::Camera* camera = data.worldCamera()) {
            const Platform::Vector3 screen = camera->WorldToScreenPoint(*worldPosition);
            placed = screen.z > 0 && canvasRect->ScreenPointToLocalPoint({screen.x, screen.y}, local);
        } else {
            // A point on a screen: the screens are drawn in screen space, so their world points
            // are screen points already.
            placed = canvasRect->ScreenPointToLocalPoint({worldPosition->x, worldPosition->y}, local);
        }
    }
    // A point the camera cannot show (behind it) gets no marker rather than a wrong one.
    marker->GetGameObject().SetActive(placed);
    if (placed) {
        marker->SetAnchoredPosition(local);
    }
}

void UITutorial::OnEmptySpaceClicked() {
    if (_data && !_data->isAllowClose()) {
        return;
    }
    ScreenSounds::PlayTap(_audioRuntimeData);
    Hide(GUIParameter{});
}

Platform::Task<void> UITutorial::DelayDo(Platform::CancellationToken cancelToken, float delaySeconds,
                                         std::function<void()> onDelayDone) {
    return UIGamePlay::DelayDo(std::move(cancelToken), delaySeconds, std::move(onDelayDone));
}

void UITutorial::DestroyHighLightCopy() {
    if (Platform::GameObject* copy = _highLightCopy.Get()) {
        // Inactive at once, so the copy of an earlier step takes no tap meanwhile.
        Platform::Object::Destroy(copy);
    }
    _highLightCopy.Reset();
}

void UITutorial::SetEmptySpaceCloses(bool value) {
    // While the step cannot be closed the empty space catches nothing, so taps reach the board
    // and the screens below it.
    if (Platform::Image* area = _emptySpace.Get()) {
        area->SetRaycastTarget(value);
    }
    if (Platform::Button* button = _btnEmptySpace.Get()) {
        button->SetInteractable(value);
    }
}
