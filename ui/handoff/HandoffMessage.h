#pragma once

// The message a second start sends the running copy over its local socket:
//
//   "OrvPaths"  8 bytes
//   version     1 byte, 1
//   length      4 bytes, little-endian: the size of the paths that follow (1 to 4 MiB)
//   paths       each an absolute path in UTF-8, ended by a zero byte
//
// The running copy answers one byte: 'A' when it took the paths, 'R' when the message was
// malformed (nothing is loaded then).

#include <QByteArray>
#include <QStringList>

namespace orvanta {

inline constexpr char kHandoffMagic[] = "OrvPaths";
inline constexpr int kHandoffHeaderSize = 13;
inline constexpr qsizetype kHandoffMaxPaths = 4 * 1024 * 1024;
inline constexpr qsizetype kHandoffMaxPath = 4096;  // bytes, as the system's PATH_MAX
inline constexpr char kHandoffAccepted = 'A';
inline constexpr char kHandoffRefused = 'R';

// The message for paths; empty when a path is not absolute, empty, too long or holds a zero,
// or when they are too many together.
QByteArray EncodeHandoff(const QStringList& paths);

enum class HandoffParse {
    Incomplete,  // a valid beginning: more bytes must come
    Complete,    // exactly one whole message; paths holds its paths
    Malformed,   // not a message, or more than one
};

// Reads what has arrived so far. A message is malformed as soon as its header is wrong or its
// length is out of bounds, so a reader never keeps more than the bounds allow.
HandoffParse ParseHandoff(const QByteArray& received, QStringList& paths);

}  // namespace orvanta
