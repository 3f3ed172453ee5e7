#pragma once

#include <functional>
#include <map>
#include <vector>

namespace Platform {

enum class FramePhase { Input, Update, LateUpdate, Motion, EndOfFrame, Render };

// One frame: input (main-thread queue, then input handlers), update (starts, component updates,
// then handlers such as task resumption), late update, motion (tweens and animators), end of
// frame (handlers, then the deferred destroys), render. Layers above add their work as handlers.
class FrameLoop {
public:
    using Handler = std::function<void()>;

    // Handlers of one phase run by order, then by the order they were added.
    static int AddHandler(FramePhase phase, Handler handler, int order = 0);
    static void RemoveHandler(int id);

    // Runs one frame that took realSeconds.
    static void Step(double realSeconds);
    // Real time passing with no frame (the app paused in the background).
    static void AdvanceRealTime(double seconds);
    static bool InFrame() { return _inFrame; }
    static FramePhase CurrentPhase() { return _phase; }

    // Back to frame 0 and time 0, with a time scale of 1; handlers stay.
    static void ResetTime();

private:
    struct Entry {
        int id;
        FramePhase phase;
        int order;
        Handler handler;
    };
    static void RunPhase(FramePhase phase);

    static inline std::vector<Entry> _handlers;
    static inline int _nextId = 1;
    static inline bool _inFrame = false;
    static inline FramePhase _phase = FramePhase::Input;
};

} // namespace Platform
