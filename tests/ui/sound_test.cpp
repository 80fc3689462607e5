// The program's sounds: the embedded files, their decoding, the player's one-at-a-time
// rule and the behaviour on machines without any audio output.

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include <QtEndian>
#include <QtTest>

#include "common/Sound.h"
#include "common/SoundDecoder.h"
#include "common/SoundOutput.h"
#include "common/SoundPlayer.h"
#include "common/SoundSinkOutput.h"

using namespace orvanta;

// Registers both enums with the meta-type system, so addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(orvanta::SoundEncoding)
Q_DECLARE_METATYPE(orvanta::BeepKind)

namespace {

// The fields of a WAV file's header chunks that the program's sounds depend on.
struct WaveHeader {
    // The RIFF size field counts every byte after the first 8. In makeWave's output with 4 data
    // bytes, it stores 40 and the file is 48 bytes long.
    bool riffSizeMatches = false;
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 bytesPerSecond = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    std::optional<quint16> extraSize;        // cbSize, when the fmt chunk has one
    std::optional<quint16> samplesPerBlock;  // the first extra field of ADPCM
    // The sample count that the fact chunk declares.
    std::optional<quint32> factSamples;
    // The size that the data chunk claims, not the number of bytes actually present.
    std::optional<quint32> dataSize;
};

// Reads a little-endian 16-bit value at offset at. Callers must keep at+2 within bytes.
quint16 word(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 dword(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Walks the chunks of a RIFF/WAVE file; gives nothing when its frame is broken.
std::optional<WaveHeader> parseWave(const QByteArray& bytes) {
    // At least 12 bytes are needed: "RIFF", the size field and "WAVE".
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WaveHeader header;
    header.riffSizeMatches = dword(bytes, 4) == quint32(bytes.size() - 8);
    qsizetype at = 12;
    // Walks chunks while a full 8-byte chunk header remains. Fewer trailing bytes are ignored.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = dword(bytes, at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more bytes than the file holds rejects the whole file, so a cut-off
        // file gives nullopt here.
        if (body + qsizetype(size) > bytes.size()) {
            return std::nullopt;
        }
        // A fmt chunk shorter than 16 bytes is skipped, which leaves the format fields at zero.
        if (id == "fmt " && size >= 16) {
            header.formatTag = word(bytes, body);
            header.channels = word(bytes, body + 2);
            header.sampleRate = dword(bytes, body + 4);
            header.bytesPerSecond = dword(bytes, body + 8);
            header.blockAlign = word(bytes, body + 12);
            header.bitsPerSample = word(bytes, body + 14);
            // 18 bytes reach cbSize, and 20 reach the first extra word.
            if (size >= 18) {
                header.extraSize = word(bytes, body + 16);
            }
            if (size >= 20) {
                header.samplesPerBlock = word(bytes, body + 18);
            }
        } else if (id == "fact" && size >= 4) {
            header.factSamples = dword(bytes, body);
        } else if (id == "data") {
            header.dataSize = size;
        }
        // Odd-sized chunk bodies are followed by one pad byte. A chunk of size 5 at offset 12 has
        // its body at 20, and the next chunk starts at 20+5+1=26.
        at = body + size + (size & 1);
    }
    return header;
}

// A PCM WAV file of the given samples (bytes as they are stored).
QByteArray makeWave(quint32 rate, quint16 channels, quint16 bits, const QByteArray& data) {
    QByteArray wave;
    auto put16 = [&wave](quint16 v) { wave.append(reinterpret_cast<const char*>(&v), 2); };
    auto put32 = [&wave](quint32 v) { wave.append(reinterpret_cast<const char*>(&v), 4); };
    // Bytes per frame. For 2 channels of 16 bits this is 4, and at 44100 Hz the bytes per second
    // come to 176400.
    const quint16 align = channels * bits / 8;
    wave.append("RIFF");
    put32(quint32(36 + data.size()));
    wave.append("WAVEfmt ");
    put32(16);
    // Format tag 1, the value embeddedSoundFormat expects for plain PCM.
    put16(1);
    put16(channels);
    put32(rate);
    put32(rate * align);
    put16(align);
    put16(bits);
    wave.append("data");
    put32(quint32(data.size()));
    wave.append(data);
    return wave;
}

// Lays out the values in host byte order, the same layout sampleAt reads back from a decoded clip.
QByteArray int16Bytes(std::initializer_list<qint16> values) {
    QByteArray bytes;
    for (qint16 v : values) {
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    return bytes;
}

// index counts 16-bit samples, not frames. memcpy copies the bytes out of the byte buffer without
// depending on its alignment.
qint16 sampleAt(const SoundClip& clip, qsizetype index) {
    qint16 value = 0;
    std::memcpy(&value, clip.samples.constData() + index * 2, 2);
    return value;
}

// The largest absolute sample in [from, to). Using int lets -32768 become 32768 without overflow.
// The callers pass frame counts, which equal sample counts only for mono clips.
int peakOf(const SoundClip& clip, qsizetype from, qsizetype to) {
    int peak = 0;
    for (qsizetype i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(int(sampleAt(clip, i))));
    }
    return peak;
}

// An audio output that only writes down what the player asked of it.
struct OutputLog {
    // Each start writes "start rate/frames" and each stop writes "stop", in call order.
    QStringList events;
    // What start reports. Setting it to false acts as an output that refuses to play.
    bool accepts = true;
};

// Holds the log without owning it, so the OutputLog must outlive the player that owns this output.
class RecordingOutput final : public SoundOutput {
public:
    explicit RecordingOutput(OutputLog* log) : m_log(log) {}

    // Logging rate and frame count lets a test tell which sound started without comparing samples.
    bool start(const SoundClip& clip) override {
        m_log->events << QStringLiteral("start %1/%2").arg(clip.sampleRate).arg(clip.frames());
        return m_log->accepts;
    }
    void stop() override { m_log->events << QStringLiteral("stop"); }

private:
    OutputLog* m_log;
};

// What RecordingOutput writes when the embedded sound `name` starts.
QString startOf(const char* name) {
    // Decodes the sound on its own. If decoding fails the result is empty, so it cannot match any
    // real start line.
    const std::optional<SoundClip> clip = DecodeWave(LoadSoundResource(QString::fromLatin1(name)));
    return clip ? QStringLiteral("start %1/%2").arg(clip->sampleRate).arg(clip->frames())
                : QString();
}

}  // namespace

class SoundTest final : public QObject {
    Q_OBJECT

private slots:
    void embeddedSoundsAreTheFourProgramSounds();
    void embeddedSoundFormat_data();
    void embeddedSoundFormat();
    void adpcmSoundHasCompleteBlockLayout();
    void namesIgnoreCase_data();
    void namesIgnoreCase();
    void unknownNamesFindNothing_data();
    void unknownNamesFindNothing();
    void decodeConvertsSamplesTo16Bit_data();
    void decodeConvertsSamplesTo16Bit();
    void decodeRefusesWhatIsNoPlayableWave_data();
    void decodeRefusesWhatIsNoPlayableWave();
    void decodeKeepsWhatACutOffFileHolds();
    void newSoundStopsThePreviousOne();
    void unknownSoundLeavesThePlayingOneAlone();
    void failedStartLeavesNothingPlaying();
    void sinkOutputFollowsTheDevice();
    void playSoundResourceWithoutDevice_data();
    void playSoundResourceWithoutDevice();
    void systemBeep_data();
    void systemBeep();
};

// QCOMPARE also checks order, so the four names must come back in this alphabetical order.
void SoundTest::embeddedSoundsAreTheFourProgramSounds() {
    QCOMPARE(SoundResourceNames(),
             (QStringList{"VESKABOUT", "VESKALERT", "VESKINCORREC", "VESKMESSAGE"}));
}

void SoundTest::embeddedSoundFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rate");
    QTest::addColumn<SoundEncoding>("encoding");
    QTest::addColumn<int>("formatTag");
    QTest::addColumn<int>("bits");

    // The start-up sound is the only ADPCM file, with format tag 0x11 and 4 bits per sample. The
    // others are 8-bit PCM with tag 1.
    QTest::newRow("start-up") << "VESKMESSAGE" << 22050 << SoundEncoding::ImaAdpcm << 0x11 << 4;
    QTest::newRow("exit question")
        << "VESKINCORREC" << 22050 << SoundEncoding::Pcm8Unsigned << 1 << 8;
    QTest::newRow("about") << "VESKABOUT" << 7000 << SoundEncoding::Pcm8Unsigned << 1 << 8;
    QTest::newRow("already running")
        << "VESKALERT" << 11025 << SoundEncoding::Pcm8Unsigned << 1 << 8;
}

void SoundTest::embeddedSoundFormat() {
    QFETCH(QString, name);
    QFETCH(int, rate);
    QFETCH(SoundEncoding, encoding);
    QFETCH(int, formatTag);
    QFETCH(int, bits);

    const QByteArray bytes = LoadSoundResource(name);
    QVERIFY(!bytes.isEmpty());

    // The file itself: a well-formed RIFF frame with a header that says what it holds.
    const std::optional<WaveHeader> header = parseWave(bytes);
    QVERIFY(header);
    QVERIFY(header->riffSizeMatches);
    QCOMPARE(header->formatTag, formatTag);
    QCOMPARE(header->channels, 1);
    QCOMPARE(header->sampleRate, quint32(rate));
    QCOMPARE(header->bitsPerSample, bits);
    QVERIFY(header->dataSize);
    // Only 8-bit mono PCM has one byte per frame, which is why blockAlign is 1 and bytes per
    // second equal the rate. ADPCM block layout is checked separately.
    if (encoding == SoundEncoding::Pcm8Unsigned) {
        QCOMPARE(header->blockAlign, 1);
        QCOMPARE(header->bytesPerSecond, quint32(rate));
    }

    // What libsndfile makes of it.
    const std::optional<SoundClip> clip = DecodeWave(bytes);
    QVERIFY(clip);
    QCOMPARE(clip->sampleRate, rate);
    QCOMPARE(clip->channels, 1);
    QCOMPARE(clip->encoding, encoding);
    // For example, 22050 frames at 22050 Hz make 1.0 second, inside the allowed 0.3 to 3.0.
    const double seconds = double(clip->frames()) / rate;
    QVERIFY2(seconds >= 0.3 && seconds <= 3.0, qPrintable(QString::number(seconds)));

    // Loud enough to hear, yet not clipped, and fading out instead of ending in a click.
    const int peak = peakOf(*clip, 0, clip->frames());
    // The peak must exceed a quarter of full scale (8192) and stay below 32700, short of the
    // 16-bit limit.
    QVERIFY2(peak > 32768 / 4 && peak < 32700, qPrintable(QString::number(peak)));
    // tail is 10 ms of frames, 220 at 22050 Hz. The peak over that last stretch must stay below
    // 327, one hundredth of full scale.
    const qsizetype tail = rate / 100;
    QVERIFY(peakOf(*clip, clip->frames() - tail, clip->frames()) < 32768 / 100);
}

void SoundTest::adpcmSoundHasCompleteBlockLayout() {
    const QByteArray bytes = LoadSoundResource(u"VESKMESSAGE");
    const std::optional<WaveHeader> header = parseWave(bytes);
    QVERIFY(header);
    // cbSize 2 means exactly one extra word follows, the samples per block.
    QCOMPARE(header->extraSize, std::optional<quint16>(2));
    QVERIFY(header->samplesPerBlock);
    QVERIFY(header->blockAlign > 4);
    // Each mono block: a 4-byte header holding the first sample, then two samples a byte.
    const quint16 perBlock = *header->samplesPerBlock;
    // For example, a blockAlign of 256 holds (256-4)*2+1 = 505 samples.
    QCOMPARE(perBlock, (header->blockAlign - 4) * 2 + 1);
    // With that layout the integer result is 22050*256/505 = 11177 bytes per second.
    QCOMPARE(header->bytesPerSecond, quint32(22050) * header->blockAlign / perBlock);
    QVERIFY(header->dataSize);
    // The data chunk must hold only whole blocks.
    QCOMPARE(*header->dataSize % header->blockAlign, 0u);

    // The fact chunk counts the samples; the blocks hold them with less than a block spare.
    QVERIFY(header->factSamples);
    const quint32 blocks = *header->dataSize / header->blockAlign;
    // Together with the next check, this puts the fact count inside the last block. With 10 blocks
    // of 505 samples, it must lie in 4546..5050.
    QVERIFY(*header->factSamples <= blocks * perBlock);
    QVERIFY(*header->factSamples > (blocks - 1) * perBlock);
    const std::optional<SoundClip> clip = DecodeWave(bytes);
    QVERIFY(clip);
    // The decoder may return more frames than the fact chunk counts, up to the full blocks.
    QVERIFY(clip->frames() >= *header->factSamples);
    QVERIFY(clip->frames() <= qint64(blocks) * perBlock);
}

void SoundTest::namesIgnoreCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("canonical");

    QTest::newRow("start-up as called") << "VeskMessage"
                                        << "VESKMESSAGE";
    QTest::newRow("exit as called") << "VeskIncorrec"
                                    << "VESKINCORREC";
    QTest::newRow("about as called") << "VeskAbout"
                                     << "VESKABOUT";
    QTest::newRow("upper case") << "VESKALERT"
                                << "VESKALERT";
    QTest::newRow("lower case") << "veskalert"
                                << "VESKALERT";
    QTest::newRow("mixed") << "vEsKmEsSaGe"
                           << "VESKMESSAGE";
}

void SoundTest::namesIgnoreCase() {
    QFETCH(QString, name);
    QFETCH(QString, canonical);

    // Any spelling maps to the upper-case name, and loading either spelling gives the same bytes.
    QCOMPARE(SoundResourceName(name), canonical);
    const QByteArray bytes = LoadSoundResource(name);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(bytes, LoadSoundResource(canonical));
}

void SoundTest::unknownNamesFindNothing_data() {
    QTest::addColumn<QString>("name");

    // A name must match exactly apart from case. Prefixes, extensions, spaces, resource paths and
    // file names are all rejected.
    QTest::newRow("empty") << "";
    QTest::newRow("unknown") << "VeskMissing";
    QTest::newRow("prefix of a name") << "VeskAbou";
    QTest::newRow("with extension") << "VeskAbout.wav";
    QTest::newRow("with space") << " VESKABOUT";
    QTest::newRow("resource path") << ":/orvanta/sounds/VESKABOUT";
    QTest::newRow("relative path") << "../sounds/VESKABOUT";
    QTest::newRow("file name") << "veskabout.wav";
}

void SoundTest::unknownNamesFindNothing() {
    QFETCH(QString, name);

    QVERIFY(SoundResourceName(name).isEmpty());
    QVERIFY(LoadSoundResource(name).isEmpty());
    QVERIFY(!PlaySoundResource(name));

    OutputLog log;
    SoundPlayer player(std::make_unique<RecordingOutput>(&log));
    // An unknown name makes play fail before the output is touched, not even with a stop.
    QVERIFY(!player.play(name));
    QVERIFY(log.events.isEmpty());
}

void SoundTest::decodeConvertsSamplesTo16Bit_data() {
    QTest::addColumn<QByteArray>("wave");
    QTest::addColumn<SoundEncoding>("encoding");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QByteArray>("expected");

    // Each unsigned byte b becomes (b-128)*256. So 0x00 gives -32768, 0x80 gives 0, 0xff gives
    // 32512 and 0x40 gives -16384.
    QTest::newRow("8-bit unsigned mono")
        << makeWave(8000, 1, 8, QByteArray::fromHex("00 80 ff 40")) << SoundEncoding::Pcm8Unsigned
        << 1 << int16Bytes({-32768, 0, 32512, -16384});
    // 16-bit samples pass through unchanged and stay interleaved by channel.
    QTest::newRow("16-bit stereo")
        << makeWave(44100, 2, 16, int16Bytes({1000, -1000, 32767, -32768})) << SoundEncoding::Pcm16
        << 2 << int16Bytes({1000, -1000, 32767, -32768});
}

void SoundTest::decodeConvertsSamplesTo16Bit() {
    QFETCH(QByteArray, wave);
    QFETCH(SoundEncoding, encoding);
    QFETCH(int, channels);
    QFETCH(QByteArray, expected);

    const std::optional<SoundClip> clip = DecodeWave(wave);
    QVERIFY(clip);
    QCOMPARE(clip->encoding, encoding);
    QCOMPARE(clip->channels, channels);
    // 8 bytes of 16-bit stereo make 8/2/2 = 2 frames.
    QCOMPARE(clip->frames(), expected.size() / 2 / channels);
    QCOMPARE(clip->samples, expected);
}

void SoundTest::decodeRefusesWhatIsNoPlayableWave_data() {
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray about = LoadSoundResource(u"VESKABOUT");
    QByteArray noChannels = about;
    // Offset 22 is 12 bytes of RIFF frame plus 8 bytes of fmt header plus the 2-byte format tag,
    // with fmt as the first chunk.
    noChannels[22] = 0;  // the channel count of the fmt chunk
    // A Sun audio file: libsndfile reads it, but it is not a WAV file.
    QByteArray sun = QByteArray::fromHex("2e736e64 00000018 00000004 00000002 00001f40 00000001");
    sun.append(QByteArray(4, '\x10'));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("this is not a sound at all, just some words");
    // The size field covers only "WAVE", so the frame holds no chunks at all.
    QTest::newRow("bare RIFF frame") << QByteArray("RIFF\x04\0\0\0WAVE", 12);
    // Keeps only the first 44 bytes, a header laid out like makeWave's. The data chunk then
    // promises samples that are not there, and a file with no samples is refused.
    QTest::newRow("header without samples") << about.left(44);
    QTest::newRow("no channels") << noChannels;
    QTest::newRow("other container") << sun;
}

void SoundTest::decodeRefusesWhatIsNoPlayableWave() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!DecodeWave(bytes));
}

void SoundTest::decodeKeepsWhatACutOffFileHolds() {
    const QByteArray alert = LoadSoundResource(u"VESKALERT");
    const std::optional<SoundClip> whole = DecodeWave(alert);
    // 44 header bytes plus 5000 one-byte mono samples decode to 5000 frames, which are the first
    // 10000 bytes of the whole clip's 16-bit samples.
    const std::optional<SoundClip> half = DecodeWave(alert.left(44 + 5000));
    QVERIFY(whole && half);
    QCOMPARE(half->frames(), 5000);
    QCOMPARE(half->samples, whole->samples.left(10000));
}

void SoundTest::newSoundStopsThePreviousOne() {
    OutputLog log;
    {
        SoundPlayer player(std::make_unique<RecordingOutput>(&log));
        QVERIFY(player.play(u"VeskAbout"));
        QCOMPARE(player.current(), "VESKABOUT");
        QVERIFY(player.play(u"VeskAlert"));
        QCOMPARE(player.current(), "VESKALERT");
        // play issues a stop before every start, even the first one when nothing is playing yet.
        QCOMPARE(log.events,
                 (QStringList{"stop", startOf("VESKABOUT"), "stop", startOf("VESKALERT")}));
        log.events.clear();

        // The same sound again starts over from its beginning.
        QVERIFY(player.play(u"VESKALERT"));
        QCOMPARE(log.events, (QStringList{"stop", startOf("VESKALERT")}));
        log.events.clear();

        // This stop writes the first of the two stops expected below. The player's destruction
        // writes the second, even though nothing is playing then.
        player.stop();
        QVERIFY(player.current().isEmpty());
    }
    // Whatever still plays ends with the player.
    QCOMPARE(log.events, (QStringList{"stop", "stop"}));
}

void SoundTest::unknownSoundLeavesThePlayingOneAlone() {
    OutputLog log;
    SoundPlayer player(std::make_unique<RecordingOutput>(&log));
    QVERIFY(player.play(u"VeskMessage"));
    log.events.clear();

    // An unknown name neither stops the playing sound nor changes current().
    QVERIFY(!player.play(u"VeskNothing"));
    QVERIFY(log.events.isEmpty());
    QCOMPARE(player.current(), "VESKMESSAGE");
}

void SoundTest::failedStartLeavesNothingPlaying() {
    OutputLog log;
    SoundPlayer player(std::make_unique<RecordingOutput>(&log));
    QVERIFY(player.play(u"VeskIncorrec"));

    // The output refuses (no device any more): the old sound is stopped all the same.
    log.accepts = false;
    log.events.clear();
    // play returns false when the output's start refuses. current() then stays empty instead of
    // naming a sound that never started.
    QVERIFY(!player.play(u"VeskAbout"));
    QCOMPARE(log.events, (QStringList{"stop", startOf("VESKABOUT")}));
    QVERIFY(player.current().isEmpty());
}

void SoundTest::sinkOutputFollowsTheDevice() {
    const std::optional<SoundClip> clip = DecodeWave(LoadSoundResource(u"VESKALERT"));
    QVERIFY(clip);
    // The test holds on machines with or without audio output, because the expected results follow
    // hasDevice.
    const bool device = SoundSinkOutput::hasDevice();
    SoundSinkOutput output;
    // Stopping an output that has never started must cause no error.
    output.stop();  // nothing playing yet
    // Without a device every start is refused quietly; with one, each start cuts in.
    QCOMPARE(output.start(*clip), device);
    QCOMPARE(output.start(*clip), device);
    output.stop();
    output.stop();
    // A default SoundClip holds no samples and is refused even when a device exists.
    QVERIFY(!output.start(SoundClip{}));
}

void SoundTest::playSoundResourceWithoutDevice_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"VeskMessage", "VeskIncorrec", "VeskAbout", "VESKALERT"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void SoundTest::playSoundResourceWithoutDevice() {
    QFETCH(QString, name);
    // Without an output device playback cannot start; that is no error, only false.
    QCOMPARE(PlaySoundResource(name), SoundSinkOutput::hasDevice());
}

void SoundTest::systemBeep_data() {
    QTest::addColumn<BeepKind>("kind");
    QTest::addColumn<QString>("event");

    // Simple, Default and any value outside the enum all map to the generic "bell" event.
    QTest::newRow("simple") << BeepKind::Simple << "bell";
    QTest::newRow("information") << BeepKind::Information << "dialog-information";
    QTest::newRow("warning") << BeepKind::Warning << "dialog-warning";
    QTest::newRow("error") << BeepKind::Error << "dialog-error";
    QTest::newRow("question") << BeepKind::Question << "dialog-question";
    QTest::newRow("default") << BeepKind::Default << "bell";
    QTest::newRow("out of range") << static_cast<BeepKind>(-1) << "bell";
}

void SoundTest::systemBeep() {
    QFETCH(BeepKind, kind);
    QFETCH(QString, event);

    // SoundEventId gives a Latin-1 C string, compared here as a QString.
    QCOMPARE(QString::fromLatin1(SoundEventId(kind)), event);
    // With or without a sound service the call comes back at once and raises nothing;
    // whether anything was heard depends on the machine.
    SystemBeep(kind);
    // A second call straight after the first is expected to come back at once as well.
    SystemBeep(kind);
}

// Unlike the shell test, this uses QTEST_MAIN, which creates a full application object rather than
// a QCoreApplication only.
QTEST_MAIN(SoundTest)
#include "sound_test.moc"
