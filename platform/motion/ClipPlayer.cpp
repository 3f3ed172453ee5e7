/*
 * Keeps named clip lengths and one clock for the clip that plays. Play resets the clock, and
 * Advance moves it on, then wraps it or ends playback; an empty playing name is what marks the
 * player as stopped. While enabled, the component sits in the registry whose Motion pass calls
 * Advance.
 */
#include "platform/motion/ClipPlayer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/MotionRegistry.h"

namespace Platform {

namespace {
constexpr int ClipPlayerPhaseOrder = 10;
using ClipPlayerRegistry = MotionRegistry<ClipPlayer, ClipPlayerPhaseOrder>;
} // namespace

const ClipPlayer::Entry* ClipPlayer::Find(const std::string& name) const {
    for (const Entry& entry : _clips) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

void ClipPlayer::AddClip(const std::string& name, double length, bool loop) {
    // NaN, infinite and negative lengths become 0; a clip of length 0 that does not loop ends on
    // its first Advance.
    double valid = std::isfinite(length) && length > 0 ? length : 0.0;
    for (Entry& entry : _clips) {
        if (entry.name == name) {
            entry.length = valid;
            entry.loop = loop;
            return;
        }
    }
    _clips.push_back(Entry{name, valid, loop});
}

std::optional<double> ClipPlayer::ClipLength(const std::string& name) const {
    const Entry* entry = Find(name);
    return entry != nullptr ? std::optional<double>(entry->length) : std::nullopt;
}

// Changes only what the next Play() starts; a clip that is playing goes on.
bool ClipPlayer::SetClip(const std::string& name) {
    if (Find(name) == nullptr) {
        Log::Warning("[ClipPlayer] no clip \"" + name + "\" on " + GetGameObject().Path());
        return false;
    }
    _defaultClip = name;
    return true;
}

bool ClipPlayer::Play(const std::string& name) {
    if (Find(name) == nullptr) {
        Log::Warning("[ClipPlayer] no clip \"" + name + "\" on " + GetGameObject().Path());
        return false;
    }
    _playing = name;
    _time = 0;
    return true;
}

bool ClipPlayer::Play() {
    if (_defaultClip.empty()) {
        Log::Warning("[ClipPlayer] no clip set on " + GetGameObject().Path());
        return false;
    }
    return Play(_defaultClip);
}

void ClipPlayer::Advance(double seconds) {
    // Looked up by name at each step, so a clip replaced while it plays uses its new length and
    // loop flag at once.
    const Entry* entry = _playing.empty() ? nullptr : Find(_playing);
    if (entry == nullptr) {
        _playing.clear();
        return;
    }
    _time += seconds > 0 ? seconds : 0;
    if (!entry->loop && _time >= entry->length) {
        _playing.clear();
        _time = 0;
    } else if (entry->loop && entry->length > 0) {
        // The length check above matters because fmod by 0 gives NaN. A 2 s loop at 1.9 s moved on
        // by 0.3 s reaches 2.2 and wraps to 0.2.
        _time = std::fmod(_time, entry->length);
    }
}

void ClipPlayer::OnEnable() { ClipPlayerRegistry::Add(this); }

void ClipPlayer::OnDisable() { ClipPlayerRegistry::Remove(this); }

} // namespace Platform
