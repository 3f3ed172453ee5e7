#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/motion/AnimationClip.h"

namespace Platform {

// A plain clip player: clips added under names, one played at a time in scaled game time. A clip
// that does not loop stops at its end. Nothing is drawn; callers read the length and the playing flag.
class ClipPlayer : public CloneableComponent<ClipPlayer> {
public:
    // Adds a clip under `name`, replacing a clip of that name.
    void AddClip(const std::string& name, double length, bool loop = false);
    void AddClip(const std::string& name, const AnimationClip& clip) { AddClip(name, clip.length, clip.loop); }
    bool HasClip(const std::string& name) const { return Find(name) != nullptr; }
    // The clip's length in seconds, none for a missing clip.
    std::optional<double> ClipLength(const std::string& name) const;
    int ClipCount() const { return static_cast<int>(_clips.size()); }

    // The clip Play() plays; a missing name is logged and changes nothing.
    bool SetClip(const std::string& name);
    const std::string& ClipName() const { return _defaultClip; }

    // Plays from its start; a missing clip is logged and returns false (the player keeps what it did).
    bool Play(const std::string& name);
    bool Play();
    void Stop() { _playing.clear(); }
    bool IsPlaying() const { return !_playing.empty(); }
    bool IsPlaying(const std::string& name) const { return !_playing.empty() && _playing == name; }
    // Seconds into the clip that plays (0 when none does).
    double PlayTime() const { return _playing.empty() ? 0.0 : _time; }

    void Advance(double seconds);
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        std::string name;
        double length = 0;
        bool loop = false;
    };
    const Entry* Find(const std::string& name) const;

    std::vector<Entry> _clips;
    std::string _defaultClip;
    std::string _playing;
    double _time = 0;
};

} // namespace Platform
