/*
 * Drives one frame as a fixed run of phases, mixing the world's own passes with handlers
 * registered from outside. Handlers live in one list sorted by phase and then order, and RunPhase
 * works through a copy of the matching part. Step moves the clocks first, so whatever runs in the
 * phases already reads the new frame's time.
 */
#include "platform/core/FrameLoop.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace Platform {

int FrameLoop::AddHandler(FramePhase phase, Handler handler, int order) {
    int id = _nextId++;
    Entry entry{id, phase, order, std::move(handler)};
    // upper_bound puts the entry behind those with an equal phase and order: with orders 0, 0, 5
    // present, another 0 lands at index 2.
    auto at = std::upper_bound(_handlers.begin(), _handlers.end(), entry, [](const Entry& a, const Entry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    _handlers.insert(at, std::move(entry));
    return id;
}

void FrameLoop::RemoveHandler(int id) {
    std::erase_if(_handlers, [id](const Entry& entry) { return entry.id == id; });
}

void FrameLoop::RunPhase(FramePhase phase) {
    _phase = phase;
    // Copy the phase's handlers: one may add or remove handlers while it runs.
    std::vector<std::pair<int, Handler>> running;
    for (const Entry& entry : _handlers) {
        if (entry.phase == phase) {
            running.emplace_back(entry.id, entry.handler);
        }
    }
    for (auto& entry : running) {
        int id = entry.first;
        // A handler removed by an earlier one in this phase is skipped, while one added now is
        // missing from the copy and waits for the phase's next run.
        bool stillThere = std::any_of(_handlers.begin(), _handlers.end(), [id](const Entry& e) { return e.id == id; });
        if (stillThere) {
            entry.second();
        }
    }
}

void FrameLoop::Step(double realSeconds) {
    if (realSeconds < 0) {
        realSeconds = 0;
    }
    _inFrame = true;
    Time::_frameCount += 1;
    Time::_realtime += realSeconds;
    Time::_unscaledDeltaTime = realSeconds;
    Time::_unscaledTime += realSeconds;
    // The cap touches scaled time only: with a maximum of 0.1 and a scale of 2, a 0.5 second frame
    // adds 0.2 to _time but 0.5 to _unscaledTime.
    Time::_deltaTime = std::min(realSeconds, Time::_maximumDeltaTime) * Time::_timeScale;
    Time::_time += Time::_deltaTime;

    World& world = World::Instance();
    // Set here because the queued work runs before RunPhase would set it.
    _phase = FramePhase::Input;
    MainThreadQueue::RunPending();
    Input::BeginFrame();
    RunPhase(FramePhase::Input);

    _phase = FramePhase::Update;
    world.RunStarts();
    world.RunUpdates();
    RunPhase(FramePhase::Update);

    _phase = FramePhase::LateUpdate;
    world.RunLateUpdates();
    RunPhase(FramePhase::LateUpdate);

    RunPhase(FramePhase::Motion);

    RunPhase(FramePhase::EndOfFrame);
    world.FlushDestroyed();

    RunPhase(FramePhase::Render);
    _inFrame = false;
}

void FrameLoop::AdvanceRealTime(double seconds) {
    if (seconds > 0) {
        Time::_realtime += seconds;
    }
}

void FrameLoop::ResetTime() {
    Time::_deltaTime = 0;
    Time::_time = 0;
    Time::_unscaledDeltaTime = 0;
    Time::_unscaledTime = 0;
    Time::_realtime = 0;
    Time::_frameCount = 0;
    Time::_timeScale = 1;
}

} // namespace Platform
