#!/usr/bin/env python3
"""Synthesizes the four program sounds and writes them as WAV files.

    tools/make-sounds.py [OUTPUT_FOLDER]      (default: common/sounds)

Only the standard library is used. The output is deterministic: running the script again
gives the same bytes, so the embedded files can be rebuilt and compared at any time.

  veskmessage.wav   start-up chime          IMA ADPCM, mono, 22,050 Hz
  veskincorrec.wav  exit question           8-bit unsigned PCM, mono, 22,050 Hz
  veskabout.wav     About box               8-bit unsigned PCM, mono, 7,000 Hz
  veskalert.wav     "already running"       8-bit unsigned PCM, mono, 11,025 Hz
"""

import math
import os
import random
import struct
import sys

# --- synthesis ----------------------------------------------------------------------------


def note(freq, onset, length, decay, partials, rate):
    """One struck note: a sum of sine partials (ratio, level, decay factor) under an
    exponential decay. Partials that would fold back over the Nyquist limit are left out."""
    out = []
    start = int(onset * rate)
    count = int(length * rate)
    attack = max(1, int(0.004 * rate))  # a few milliseconds, so the note does not click
    for i in range(count):
        t = i / rate
        value = 0.0
        for ratio, level, speed in partials:
            f = freq * ratio
            if f >= 0.45 * rate:
                continue
            value += level * math.exp(-t * speed / decay) * math.sin(2 * math.pi * f * t)
        if i < attack:
            value *= i / attack
        out.append(value)
    return start, out


def mix(total, rate, notes):
    buffer = [0.0] * total
    for freq, onset, length, decay, partials, gain in notes:
        start, samples = note(freq, onset, length, decay, partials, rate)
        for i, s in enumerate(samples):
            if start + i < total:
                buffer[start + i] += gain * s
    return buffer


def finish(buffer, rate, peak, fade):
    """Scales to the given peak and fades the tail out to exact silence."""
    top = max(abs(s) for s in buffer) or 1.0
    fade_len = int(fade * rate)
    out = []
    for i, s in enumerate(buffer):
        s *= peak / top
        left = len(buffer) - i
        if left <= fade_len:
            s *= (left - 1) / fade_len
        out.append(s)
    return out


BELL = [(1.0, 1.0, 1.0), (2.0, 0.30, 1.8), (3.0, 0.10, 2.6), (4.2, 0.04, 3.5)]
SOFT = [(1.0, 1.0, 1.0), (2.0, 0.18, 1.6), (3.0, 0.05, 2.4)]
MARIMBA = [(1.0, 1.0, 1.0), (4.0, 0.20, 3.0), (10.0, 0.05, 6.0)]
CHIME = [(1.0, 1.0, 1.0), (2.76, 0.25, 2.0), (5.4, 0.08, 3.0)]


def startup_chime(total, rate):
    # A rising major arpeggio that rings out: C5 E5 G5 C6.
    notes = [
        (523.25, 0.00, 1.6, 0.55, BELL, 0.9),
        (659.25, 0.11, 1.6, 0.55, BELL, 0.8),
        (783.99, 0.22, 1.7, 0.60, BELL, 0.75),
        (1046.50, 0.33, 1.95, 0.75, BELL, 0.7),
    ]
    return finish(mix(total, rate, notes), rate, 0.70, 0.25)


def exit_question(total, rate):
    # Two short, soft notes falling a fourth: a gentle "are you sure?".
    notes = [
        (783.99, 0.00, 0.20, 0.10, SOFT, 1.0),
        (587.33, 0.14, 0.31, 0.09, SOFT, 1.0),
    ]
    return finish(mix(total, rate, notes), rate, 0.75, 0.10)


def about_tune(total, rate):
    # A mellow marimba phrase, G4 B4 D5 G5 with a soft low G under the last note.
    notes = [
        (392.00, 0.00, 0.9, 0.35, MARIMBA, 0.9),
        (493.88, 0.20, 0.9, 0.35, MARIMBA, 0.85),
        (587.33, 0.40, 0.9, 0.35, MARIMBA, 0.85),
        (783.99, 0.60, 1.36, 0.55, MARIMBA, 0.8),
        (196.00, 0.60, 1.36, 0.60, MARIMBA, 0.5),
    ]
    return finish(mix(total, rate, notes), rate, 0.78, 0.20)


def alert_tone(total, rate):
    # A two-tone "ding-dong" heard twice: clear enough to notice, never harsh.
    notes = []
    for onset in (0.0, 0.85):
        notes.append((880.00, onset, 0.9, 0.30, CHIME, 1.0))
        notes.append((698.46, onset + 0.22, 0.95, 0.38, CHIME, 1.0))
    return finish(mix(total, rate, notes), rate, 0.75, 0.15)


# --- 8-bit PCM ----------------------------------------------------------------------------


def to_unsigned8(samples, seed):
    """Quantizes to 8-bit unsigned with triangular dither; exact silence stays silent."""
    rng = random.Random(seed)
    out = bytearray()
    for s in samples:
        if s == 0.0:
            out.append(128)
            continue
        dither = rng.random() - rng.random()
        out.append(max(0, min(255, int(round(128 + s * 127 + dither)))))
    return bytes(out)


def chunk(tag, payload):
    data = tag + struct.pack("<I", len(payload)) + payload
    if len(payload) % 2:
        data += b"\0"  # chunks start on even offsets
    return data


def riff(chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def pcm8_wave(samples, rate, seed):
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    return riff([chunk(b"fmt ", fmt), chunk(b"data", to_unsigned8(samples, seed))])


# --- IMA ADPCM ----------------------------------------------------------------------------

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60,
    66, 73, 80, 88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371,
    408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707,
    1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871, 5358, 5894, 6484,
    7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385,
    24623, 27086, 29794, 32767,
]
INDEX_SHIFT = [-1, -1, -1, -1, 2, 4, 6, 8]


def clamp(value, low, high):
    return max(low, min(high, value))


def ima_step(code, predictor, index):
    """The decoder's step: what a player reconstructs from one 4-bit code."""
    step = STEPS[index]
    diff = step >> 3
    if code & 4:
        diff += step
    if code & 2:
        diff += step >> 1
    if code & 1:
        diff += step >> 2
    predictor = clamp(predictor - diff if code & 8 else predictor + diff, -32768, 32767)
    return predictor, clamp(index + INDEX_SHIFT[code & 7], 0, 88)


def ima_code(sample, predictor, index):
    step = STEPS[index]
    diff = sample - predictor
    code = 0
    if diff < 0:
        code = 8
        diff = -diff
    if diff >= step:
        code |= 4
        diff -= step
    if diff >= step >> 1:
        code |= 2
        diff -= step >> 1
    if diff >= step >> 2:
        code |= 1
    return code


def ima_adpcm_wave(samples, rate, block_align):
    """Mono IMA ADPCM in the usual WAV layout: each block opens with a 4-byte header (first
    sample, step index, reserved byte) and then packs two codes per byte, low nibble first."""
    per_block = (block_align - 4) * 2 + 1
    pcm = [clamp(int(round(s * 32767)), -32768, 32767) for s in samples]
    frames = len(pcm)
    blocks = -(-frames // per_block)
    pcm += [0] * (blocks * per_block - frames)  # the last block is filled with silence

    data = bytearray()
    index = 0
    for b in range(blocks):
        block = pcm[b * per_block:(b + 1) * per_block]
        predictor = block[0]
        data += struct.pack("<hBB", predictor, index, 0)
        codes = []
        for sample in block[1:]:
            code = ima_code(sample, predictor, index)
            predictor, index = ima_step(code, predictor, index)
            codes.append(code)
        for i in range(0, len(codes), 2):
            data.append(codes[i] | (codes[i + 1] << 4))

    avg_bytes = rate * block_align // per_block
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, avg_bytes, block_align, 4, 2, per_block)
    fact = struct.pack("<I", frames)
    wave = riff([chunk(b"fmt ", fmt), chunk(b"fact", fact), chunk(b"data", bytes(data))])
    check_adpcm(bytes(data), pcm[:frames], block_align)
    return wave


def check_adpcm(data, pcm, block_align):
    """Decodes the blocks again and refuses output that strays from the source."""
    decoded = []
    for b in range(0, len(data), block_align):
        block = data[b:b + block_align]
        predictor, index, reserved = struct.unpack("<hBB", block[:4])
        assert index <= 88 and reserved == 0
        decoded.append(predictor)
        for byte in block[4:]:
            for code in (byte & 15, byte >> 4):
                predictor, index = ima_step(code, predictor, index)
                decoded.append(predictor)
    noise = sum((a - b) ** 2 for a, b in zip(pcm, decoded))
    signal = sum(a * a for a in pcm) or 1
    snr = 10 * math.log10(signal / max(noise, 1))
    assert snr > 20, f"ADPCM round trip too noisy ({snr:.1f} dB)"


# --- output -------------------------------------------------------------------------------


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "common", "sounds")
    os.makedirs(folder, exist_ok=True)

    # Lengths follow the recordings the program was first shipped with.
    adpcm_block = 512
    adpcm_frames = 50 * ((adpcm_block - 4) * 2 + 1)
    sounds = {
        "veskmessage.wav": ima_adpcm_wave(startup_chime(adpcm_frames, 22050), 22050,
                                          adpcm_block),
        "veskincorrec.wav": pcm8_wave(exit_question(9952, 22050), 22050, seed=2),
        "veskabout.wav": pcm8_wave(about_tune(13748, 7000), 7000, seed=3),
        "veskalert.wav": pcm8_wave(alert_tone(21010, 11025), 11025, seed=4),
    }
    for name, data in sounds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        print(f"{name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
