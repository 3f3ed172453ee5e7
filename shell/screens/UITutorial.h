#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/gui/GUIBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/world/Camera.h"

// The tutorial overlay: one record describes one step.
class UITutorial : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        // The camera that sees the step's world points; everything else starts absent, null or
        // false, with the match factor 0.5.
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

    bool Show(const Velloc::GUI::GUIParameter& parameter) override {
        _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
        return GUIBase::Show(parameter);
    }
    const std::shared_ptr<Data>& data() const { return _data; }

private:
    std::shared_ptr<Data> _data;
};
