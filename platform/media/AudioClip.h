#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A sound asset: a name and a length, with its samples when it has them (generated tones and
// decoded files do; a clip described only by its length plays silently on the headless mixer).
class AudioClip {
public:
    // A clip with no samples, lengthSeconds long (a negative length counts as 0).
    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds);
    // A clip of interleaved float samples; its length follows from the frame count and the rate.
    // A rate or channel count below 1 gives an empty clip.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate,
                                                  int channels = 1);

    const std::string& Name() const { return _name; }
    double Length() const { return _length; }
    bool HasSamples() const { return !_samples.empty(); }
    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return _channels; }
    // Frames (one sample per channel) in the clip.
    long FrameCount() const;

private:
    AudioClip(std::string name, double length) : _name(std::move(name)), _length(length) {}

    std::string _name;
    double _length = 0;
    std::vector<float> _samples;
    int _sampleRate = 0;
    int _channels = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace Platform
