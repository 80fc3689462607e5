#pragma once

namespace orvanta {

struct SoundClip;

// Where the sound player sends its clips: the default audio device in the program, a
// recording stand-in in tests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Starts playing `clip` in the background and returns at once. Gives false when it
    // cannot play (no output device, format refused); a false start leaves nothing playing.
    // The output keeps its own copy of the samples.
    virtual bool start(const SoundClip& clip) = 0;

    // Stops what is playing, if anything. Safe to call at any time.
    virtual void stop() = 0;
};

}  // namespace orvanta
