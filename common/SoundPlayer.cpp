/*
 * Plays one embedded sound at a time: play resolves the name, loads and decodes its WAV, stops the
 * current sound, then starts the clip and records its name.
 */
#include "common/SoundPlayer.h"

#include "common/Sound.h"
#include "common/SoundDecoder.h"

namespace orvanta {

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output) : m_output(std::move(output)) {}

SoundPlayer::~SoundPlayer() {
    stop();
}

bool SoundPlayer::play(QStringView name) {
    const QString resource = SoundResourceName(name);
    if (resource.isEmpty()) {
        return false;
    }
    const std::optional<SoundClip> clip = DecodeWave(LoadSoundResource(resource));
    if (!clip) {
        return false;
    }
    // Stopping only after a successful decode leaves the playing sound alone when the name or file
    // is bad.
    stop();
    if (!m_output || !m_output->start(*clip)) {
        return false;
    }
    m_current = resource;
    return true;
}

void SoundPlayer::stop() {
    if (m_output) {
        m_output->stop();
    }
    m_current.clear();
}

}  // namespace orvanta
