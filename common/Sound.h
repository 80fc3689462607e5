#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace orvanta {

// The system's standard sounds for messages.
enum class BeepKind : int {
    Simple = 0,       // the plain beep
    Information = 1,  // an information message
    Warning = 2,      // a warning
    Error = 3,        // an error
    Question = 4,     // a question
    Default = 5,      // the default beep
};

// The program's own sounds, embedded in the executable, are "VESKMESSAGE" (start-up),
// "VESKINCORREC" (exit question), "VESKABOUT" (About box) and "VESKALERT" ("already
// running"). Every function below takes their names in any case.

// Starts playing the embedded sound `name` and returns at once; the sound plays in the
// background and stops any program sound still playing. Gives true when playback has
// started; false when the name is unknown or when the system has no audio output, which
// is not an error: callers simply go on. Call from the thread of the event loop, while the
// application object exists (without one it gives false).
bool PlaySoundResource(QStringView name);

// Plays the desktop's event sound for `kind` (the freedesktop sound event of
// SoundEventId) through the desktop's sound service and returns at once. When the event
// sound cannot be played the display's bell rings instead, unless the user has turned
// event sounds off. Gives true when the event sound has started; false otherwise, which
// callers may ignore: no sound service is a normal state, and nothing is raised or shown.
bool SystemBeep(BeepKind kind);

// The freedesktop sound event that SystemBeep plays for `kind`: "bell",
// "dialog-information", "dialog-warning", "dialog-error" or "dialog-question". A value
// outside BeepKind gets "bell", the default beep.
const char* SoundEventId(BeepKind kind);

// The names of all embedded sounds, in upper case.
QStringList SoundResourceNames();

// The upper-case name of the embedded sound called `name` in any case; empty when there
// is no such sound.
QString SoundResourceName(QStringView name);

// The complete WAV file of the embedded sound `name` (any case); empty when there is no
// such sound.
QByteArray LoadSoundResource(QStringView name);

}  // namespace orvanta
