#include "common/SoundSinkOutput.h"

#include <chrono>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>

#include "common/SoundDecoder.h"

namespace orvanta {
namespace {

// Extra time for the sound server to play out its buffer before the device is let go.
constexpr qint64 kReleaseMarginMs = 250;

}  // namespace

SoundSinkOutput::SoundSinkOutput() = default;

SoundSinkOutput::~SoundSinkOutput() {
    stop();
}

bool SoundSinkOutput::hasDevice() {
    // Qt's device list lives in the application; without one there is nothing to ask.
    return QCoreApplication::instance() != nullptr && !QMediaDevices::defaultAudioOutput().isNull();
}

bool SoundSinkOutput::start(const SoundClip& clip) {
    stop();
    if (clip.samples.isEmpty() || clip.channels < 1 || !hasDevice()) {
        return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(clip.sampleRate);
    format.setChannelCount(clip.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return false;
    }

    m_buffer.setData(clip.samples);
    if (!m_buffer.open(QIODevice::ReadOnly)) {
        return false;
    }
    m_sink = std::make_unique<QAudioSink>(device, format);
    QAudioSink* sink = m_sink.get();
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
        if (state != QAudio::IdleState) {
            return;
        }
        // The sink has handed over the last samples, but the sound server still holds up to
        // a buffer of them, which stopping now would cut off. Let the device go once they
        // have played, rather than holding it open in silence.
        const qint64 buffered = sink->format().durationForBytes(sink->bufferSize()) / 1000;
        QTimer::singleShot(std::chrono::milliseconds(buffered + kReleaseMarginMs), sink, [sink] {
            if (sink->state() == QAudio::IdleState) {
                sink->stop();
            }
        });
    });
    sink->start(&m_buffer);
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        stop();
        return false;
    }
    return true;
}

void SoundSinkOutput::stop() {
    if (m_sink) {
        m_sink->stop();
        m_sink.reset();
    }
    m_buffer.close();
    m_buffer.setData(QByteArray());
}

}  // namespace orvanta
