#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/items/MapItemBase.h"
#include "gameplay/items/MapItemRuntimeData.h"
#include "gameplay/templates/MapItemTemplates.h"
#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/motion/Tweens.h"
#include "platform/world/TapDispatcher.h"

namespace GameplayTest {

using Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
using Tovrik::AdvancedMatrix::AdvancedMatrixVector;

// Counts one static item event for the life of the counter and remembers who raised it.
template <class T> class EventRecorder {
public:
    explicit EventRecorder(Platform::Event<T*>& event) : _event(event) {
        _id = _event.Add([this](T* item) { raised.push_back(item); });
    }
    ~EventRecorder() { _event.Remove(_id); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int Count() const { return static_cast<int>(raised.size()); }
    std::vector<T*> raised;

private:
    Platform::Event<T*>& _event;
    int _id = 0;
};

// A clean world and clock for every test; items come from the catalogue's templates.
class BoardItemTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        Platform::Tweens::KillAll();
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        Platform::Input::Clear();
        Platform::TapDispatcher::Reset();
    }

    template <class T> static T* Make(int mapId) {
        Pennfold::Gameplay::MapItemBase* item = Pennfold::Gameplay::MapItemTemplates::Create(mapId);
        T* typed = dynamic_cast<T*>(item);
        EXPECT_NE(typed, nullptr) << "map id " << mapId;
        return typed;
    }

    // Initialises an item at a cell with the facing of its template, as the board builder does.
    static std::shared_ptr<Pennfold::Gameplay::MapItemRuntimeData> Place(Pennfold::Gameplay::MapItemBase& item,
                                                                        AdvancedMatrixVector cell, int mapId = 0) {
        auto record = std::make_shared<Pennfold::Gameplay::MapItemRuntimeData>(
            mapId, item.mapItemDirectionDefault(), cell,
            Platform::Vector3(static_cast<float>(cell.x()), 0.0f, static_cast<float>(cell.y())));
        item.GetGameObject().SetActive(true);
        item.DoInit(record);
        record->SetMapItemBase(&item);
        return record;
    }

    // Runs frames of dt seconds until `seconds` have passed.
    static void Advance(double seconds, double dt = 0.05) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < frames; ++i) {
            Platform::FrameLoop::Step(dt);
        }
    }
};

} // namespace GameplayTest
