/*
 * Provides the fixture and the fake service with which the initializer tests observe timing. Each
 * fixture starts from a reset world and clock, and its helpers build an initializer, attach fake
 * services and step frames. The fakes and the initializer's event handlers append stamped lines to
 * the fixture's journal, which keeps them in the order they happened. MakeInitializer should come
 * before AddService, since new services go under its root object by default.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/services/GameInitializer.h"
#include "foundation/services/GameServicesBase.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace ServicesTesting {

// Where a line of the journal happened: "f<frame> <phase>", or "f<frame> outside" between frames.
inline std::string Stamp() {
    // Stays "outside" when no frame is running, for example when a test calls DoInit between two
    // steps.
    std::string phase = "outside";
    if (Platform::FrameLoop::InFrame()) {
        switch (Platform::FrameLoop::CurrentPhase()) {
        case Platform::FramePhase::Input:
            phase = "input";
            break;
        case Platform::FramePhase::Update:
            phase = "update";
            break;
        case Platform::FramePhase::LateUpdate:
            phase = "late";
            break;
        case Platform::FramePhase::Motion:
            phase = "motion";
            break;
        case Platform::FramePhase::EndOfFrame:
            phase = "end";
            break;
        case Platform::FramePhase::Render:
            phase = "render";
            break;
        }
    }
    return "f" + std::to_string(Platform::Time::FrameCount()) + " " + phase;
}

// A service whose initialisation writes to a journal, takes a number of frames and may fail.
class FakeService : public Tovrik::GameInitializer::GameServicesBase {
public:
    // Borrowed, not owned; while it is null the service runs normally but writes nothing.
    std::vector<std::string>* journal = nullptr;
    // Number of next-frame waits; with 0 the initialisation reaches its end without suspending.
    int initFrames = 0;
    std::string failWith; // thrown from TaskInit after its frames when not empty
    // Counts starts, so attempts that later fail or are cancelled are included.
    int initCount = 0;

    float GetProgress() const override { return _progress; }

protected:
    Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) override {
        ++initCount;
        Write("init " + serviceName());
        for (int i = 0; i < initFrames; ++i) {
            // A cancelled wait ends the coroutine here, so neither the "done" line nor the
            // progress change follows.
            co_await Platform::Tasks::NextFrame(cancelToken);
        }
        if (!failWith.empty()) {
            throw std::runtime_error(failWith);
        }
        // Progress jumps from 0 to 1 at the end and is not set back when a later attempt starts.
        _progress = 1;
        Write("done " + serviceName());
    }

private:
    void Write(const std::string& line) {
        if (journal != nullptr) {
            journal->push_back(Stamp() + ": " + line);
        }
    }
    float _progress = 0;
};

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting the clock as well makes frame numbers restart, which the literal "f0" and "f1"
        // stamps in the tests rely on.
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the journal still exists while the
        // world that points to it is reset.
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
    }

    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            Platform::FrameLoop::Step(seconds);
        }
    }

    // An initializer on a root object whose success and error events write to the journal.
    Tovrik::GameInitializer::GameInitializer* MakeInitializer(const std::string& name = "Services") {
        _root = Platform::GameObject::Create(name);
        auto* initializer = _root->AddComponent<Tovrik::GameInitializer::GameInitializer>();
        // The handlers capture the fixture, so they must not be called after it is gone.
        initializer->OnServicesInitSuccess.Add(
            [this](const std::string& service) { journal.push_back(Stamp() + ": ok " + service); });
        initializer->OnServicesInitError.Add([this](const std::string& service, const std::string& error) {
            journal.push_back(Stamp() + ": error " + service + " (" + error + ")");
        });
        return initializer;
    }

    FakeService*
    AddService(const std::string& name, int order, Platform::GameObject* parent = nullptr,
               std::vector<Platform::Ref<Tovrik::GameInitializer::GameServicesBase>> waits = {}) {
        // Without an explicit parent the service becomes a child of the latest initializer's
        // object.
        auto* object = Platform::GameObject::Create(name, parent != nullptr ? parent : _root);
        auto* service = object->AddComponent<FakeService>();
        service->SetServiceName(name);
        service->SetOrder(order);
        service->SetWaitForServices(std::move(waits));
        service->journal = &journal;
        return service;
    }

    std::vector<std::string> journal;
    Platform::GameObject* _root = nullptr;
};

} // namespace ServicesTesting
