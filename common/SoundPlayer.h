#pragma once

#include <memory>

#include <QString>
#include <QStringView>

#include "common/SoundOutput.h"

namespace orvanta {

// Plays the program's embedded sounds one at a time: a new sound cuts off the one still
// playing, as the program's sounds are short cues that must not pile up.
class SoundPlayer final {
public:
    explicit SoundPlayer(std::unique_ptr<SoundOutput> output);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts the embedded sound `name` (any case) and returns at once. Gives true when
    // playback has started. An unknown or unreadable sound gives false and leaves the
    // sound that is playing alone; a known one stops it first, even when the output then
    // cannot play (for example when there is no output device).
    bool play(QStringView name);

    // Stops the sound that is playing, if any.
    void stop();

    // The upper-case name of the sound started last, empty once stopped or when the last
    // start failed. The end of a sound is not reported, so a finished sound stays named.
    const QString& current() const { return m_current; }

private:
    std::unique_ptr<SoundOutput> m_output;
    QString m_current;
};

}  // namespace orvanta
