#pragma once

#include <memory>

#include <QBuffer>

#include "common/SoundOutput.h"

class QAudioSink;

namespace orvanta {

// Plays clips on the system's default audio output through a Qt audio sink. The sink pulls
// the samples on Qt's audio thread, so start() returns at once. Use on the thread that runs
// the application's event loop.
class SoundSinkOutput final : public SoundOutput {
public:
    SoundSinkOutput();
    ~SoundSinkOutput() override;
    SoundSinkOutput(const SoundSinkOutput&) = delete;
    SoundSinkOutput& operator=(const SoundSinkOutput&) = delete;

    bool start(const SoundClip& clip) override;
    void stop() override;

    // Whether the system offers an audio output device right now.
    static bool hasDevice();

private:
    QBuffer m_buffer;  // the samples being played; outlives the sink that reads it
    std::unique_ptr<QAudioSink> m_sink;
};

}  // namespace orvanta
