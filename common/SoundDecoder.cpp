/*
 * Decodes a WAV file held in memory through libsndfile's virtual I/O. A MemoryFile keeps the bytes
 * and a cursor, and the five callbacks let libsndfile measure, seek, read and tell on it.
 * DecodeWave opens the handle, checks the container, channel count and rate, then reads 16-bit
 * frames in chunks into a SoundClip under a size cap.
 */
#include "common/SoundDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

#include <sndfile.h>

namespace orvanta {
namespace {

// A read-only file over bytes in memory, for libsndfile's virtual I/O.
struct MemoryFile {
    const char* data = nullptr;
    sf_count_t size = 0;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}

// whence has the fseek meanings: from the start, from the cursor or from the size; any other value
// gives -1 and leaves the position as it was.
sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    switch (whence) {
        case SEEK_SET:
            base = 0;
            break;
        case SEEK_CUR:
            base = file->position;
            break;
        case SEEK_END:
            base = file->size;
            break;
        default:
            return -1;
    }
    // Refuse positions before the start and sums that would overflow; a position past
    // the end is allowed, as for a real file, and reads from there give nothing.
    if ((offset > 0 && base > std::numeric_limits<sf_count_t>::max() - offset) ||
        base + offset < 0) {
        return -1;
    }
    file->position = base + offset;
    return file->position;
}

sf_count_t memoryRead(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    if (count <= 0 || file->position >= file->size) {
        return 0;
    }
    // Copies no more than what remains: with size 100, position 90 and count 32, ten bytes are
    // copied and the position becomes 100.
    const sf_count_t available = std::min(count, file->size - file->position);
    std::memcpy(destination, file->data + file->position, static_cast<size_t>(available));
    file->position += available;
    return available;
}

// The file is opened for reading only, so a write stores nothing and reports zero bytes.
sf_count_t memoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memoryTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

SoundEncoding encodingOf(int format) {
    // Only the sub-format bits are looked at here; DecodeWave checks the container bits itself.
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_U8:
            return SoundEncoding::Pcm8Unsigned;
        case SF_FORMAT_PCM_16:
            return SoundEncoding::Pcm16;
        case SF_FORMAT_IMA_ADPCM:
            return SoundEncoding::ImaAdpcm;
        default:
            return SoundEncoding::Other;
    }
}

// Closes the libsndfile handle on every way out.
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// A sound is a short clip; this bounds the memory a damaged or hostile header can claim.
constexpr qsizetype kMaxDecodedBytes = qsizetype{64} * 1024 * 1024;
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;

}  // namespace

std::optional<SoundClip> DecodeWave(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    // MemoryFile only points at the view's bytes, so they must stay alive while the handle is
    // open; the handle closes when this function returns.
    MemoryFile file{bytes.data(), static_cast<sf_count_t>(bytes.size()), 0};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> sound(sf_open_virtual(&io, SFM_READ, &info, &file));
    if (!sound) {
        return std::nullopt;
    }
    const int container = info.format & SF_FORMAT_TYPEMASK;
    // The channel limit also protects the chunk buffer: sf_readf_short writes frames times
    // channels shorts, and the buffer holds only kMaxChannels per frame.
    if ((container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX) || info.channels < 1 ||
        info.channels > kMaxChannels || info.samplerate < 1 || info.samplerate > kMaxSampleRate) {
        return std::nullopt;
    }

    SoundClip clip;
    clip.sampleRate = info.samplerate;
    clip.channels = info.channels;
    clip.encoding = encodingOf(info.format);

    constexpr sf_count_t kChunkFrames = 4096;
    // 4096 frames of up to 8 channels is 32768 shorts, 64 KiB, on the stack.
    std::array<short, kChunkFrames * kMaxChannels> chunk{};
    for (;;) {
        const sf_count_t got = sf_readf_short(sound.get(), chunk.data(), kChunkFrames);
        if (got <= 0) {
            break;
        }
        // For example, 4096 stereo frames give 4096 x 2 x 2 = 16384 bytes. The total is checked
        // before each append, so a clip that would pass 64 MiB is refused as a whole, not cut
        // short.
        const auto length = static_cast<qsizetype>(got * info.channels * sizeof(short));
        if (clip.samples.size() + length > kMaxDecodedBytes) {
            return std::nullopt;
        }
        clip.samples.append(reinterpret_cast<const char*>(chunk.data()), length);
    }
    // A header that promises frames but yields none gives no clip.
    if (clip.samples.isEmpty()) {
        return std::nullopt;
    }
    return clip;
}

}  // namespace orvanta
