#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

namespace orvanta {

// How the samples of a WAV file are stored.
enum class SoundEncoding {
    Pcm8Unsigned,  // 8-bit unsigned PCM
    Pcm16,         // 16-bit signed PCM
    ImaAdpcm,      // 4-bit IMA ADPCM in blocks
    Other,         // anything else libsndfile reads from a WAV file
};

// A decoded sound, ready for an audio output.
struct SoundClip {
    int sampleRate = 0;
    int channels = 0;
    SoundEncoding encoding = SoundEncoding::Other;  // as stored in the file
    QByteArray samples;  // interleaved signed 16-bit samples in the machine's byte order

    qint64 frames() const { return channels > 0 ? samples.size() / (qint64{2} * channels) : 0; }
};

// Decodes a complete WAV file held in memory (PCM or IMA ADPCM, any rate, up to 8
// channels) to 16-bit samples. Gives nothing for bytes that are not a WAV file, that
// libsndfile cannot read, or that hold no samples at all. Never reads outside `bytes`.
std::optional<SoundClip> DecodeWave(QByteArrayView bytes);

}  // namespace orvanta
