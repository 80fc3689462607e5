/*
 * Builds and reads the handoff message: an 8-byte magic, a version byte, a 4-byte body length with
 * its low byte first, then each path in UTF-8 ended by a zero byte. ParseHandoff can be called on
 * a growing buffer and tells Incomplete from Malformed.
 */
#include "ui/handoff/HandoffMessage.h"

#include <QStringDecoder>

#include <cstring>

namespace orvanta {

namespace {

constexpr int kMagicSize = 8;
constexpr char kVersion = 1;

}  // namespace

QByteArray EncodeHandoff(const QStringList& paths) {
    QByteArray body;
    for (const QString& path : paths) {
        const QByteArray bytes = path.toUtf8();
        // Each path must be absolute, at most kHandoffMaxPath bytes and free of zero bytes, which
        // end paths in the body; one bad path rejects the whole list.
        if (bytes.isEmpty() || bytes.front() != '/' || bytes.size() > kHandoffMaxPath ||
            bytes.contains('\0')) {
            return {};
        }
        body += bytes;
        body += '\0';
        // The limit counts the body's bytes, terminators included.
        if (body.size() > kHandoffMaxPaths) {
            return {};
        }
    }
    if (body.isEmpty()) {
        return {};
    }
    QByteArray message(kHandoffMagic, kMagicSize);
    message += kVersion;
    const auto length = static_cast<quint32>(body.size());
    // A 300-byte body gives 0x2C, 0x01, 0x00, 0x00.
    for (int shift = 0; shift < 32; shift += 8) {
        message += static_cast<char>((length >> shift) & 0xFF);
    }
    return message + body;
}

HandoffParse ParseHandoff(const QByteArray& received, QStringList& paths) {
    paths.clear();
    // The header is checked byte by byte as it arrives.
    const QByteArray expected = QByteArray(kHandoffMagic, kMagicSize) + kVersion;
    // Only the header bytes that have arrived are compared, so a short buffer that matches so far
    // is Incomplete.
    const qsizetype known = std::min(received.size(), expected.size());
    if (std::memcmp(received.constData(), expected.constData(), static_cast<std::size_t>(known)) !=
        0) {
        return HandoffParse::Malformed;
    }
    if (received.size() < kHandoffHeaderSize) {
        return HandoffParse::Incomplete;
    }
    quint32 length = 0;
    for (int i = 0; i < 4; ++i) {
        length |= static_cast<quint32>(static_cast<unsigned char>(received[expected.size() + i]))
                  << (8 * i);
    }
    if (length == 0 || length > kHandoffMaxPaths) {
        return HandoffParse::Malformed;
    }
    const qsizetype total = kHandoffHeaderSize + static_cast<qsizetype>(length);
    if (received.size() < total) {
        return HandoffParse::Incomplete;
    }
    // Bytes past the body are rejected; the final zero ensures each indexOf below finds a
    // terminator.
    if (received.size() > total || received.back() != '\0') {
        return HandoffParse::Malformed;
    }
    QStringList found;
    qsizetype start = kHandoffHeaderSize;
    while (start < total) {
        const qsizetype end = received.indexOf('\0', start);
        const QByteArrayView bytes(received.constData() + start, end - start);
        // Two zero bytes in a row give an empty path.
        if (bytes.isEmpty() || bytes.front() != '/' || bytes.size() > kHandoffMaxPath) {
            return HandoffParse::Malformed;
        }
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString path = decoder.decode(bytes);
        if (decoder.hasError()) {
            return HandoffParse::Malformed;
        }
        found << path;
        start = end + 1;
    }
    // Paths are set only on Complete; any other result leaves them empty.
    paths = found;
    return HandoffParse::Complete;
}

}  // namespace orvanta
