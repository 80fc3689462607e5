#include "common/Sound.h"

#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <canberra.h>

#include "common/SoundPlayer.h"
#include "common/SoundSinkOutput.h"

// The sounds live in a static library, whose resources are only linked in when something
// refers to them; this call is that reference. It must stand outside any namespace.
static void registerSoundResources() {
    Q_INIT_RESOURCE(sounds);
}

namespace orvanta {
namespace {

const QString kResourceFolder = QStringLiteral(":/orvanta/sounds/");

void ensureResources() {
    static const bool registered = (registerSoundResources(), true);
    Q_UNUSED(registered);
}

// The one player of the program, made on first use and released while the application
// object is still alive, since the audio sink belongs to it.
SoundPlayer* g_player = nullptr;

void releasePlayer() {
    delete g_player;
    g_player = nullptr;
}

SoundPlayer* programPlayer() {
    if (g_player == nullptr && QCoreApplication::instance() != nullptr) {
        g_player = new SoundPlayer(std::make_unique<SoundSinkOutput>());
        qAddPostRoutine(releasePlayer);
    }
    return g_player;
}

// The connection to the desktop's sound service, opened on the first beep. It stays open
// because closing it would cut off the event sound it has just started.
class EventSounds final {
public:
    ~EventSounds() { reset(); }

    int play(const char* eventId) {
        if (m_context == nullptr) {
            if (ca_context_create(&m_context) != CA_SUCCESS) {
                m_context = nullptr;
                return CA_ERROR_NODRIVER;
            }
            ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Orvanta",
                                    CA_PROP_APPLICATION_ID, "orvanta", nullptr);
        }
        const int result = ca_context_play(m_context, 0, CA_PROP_EVENT_ID, eventId,
                                           CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
        // A lost or missing service may come (back) later: connect afresh next time.
        if (result == CA_ERROR_DISCONNECTED || result == CA_ERROR_NODRIVER ||
            result == CA_ERROR_STATE) {
            reset();
        }
        return result;
    }

private:
    void reset() {
        if (m_context != nullptr) {
            ca_context_destroy(m_context);
            m_context = nullptr;
        }
    }

    ca_context* m_context = nullptr;
};

}  // namespace

bool PlaySoundResource(QStringView name) {
    SoundPlayer* player = programPlayer();
    return player != nullptr && player->play(name);
}

bool SystemBeep(BeepKind kind) {
    static EventSounds sounds;
    const int result = sounds.play(SoundEventId(kind));
    if (result == CA_SUCCESS) {
        return true;
    }
    // Ring the display's bell instead, so that the cue is not lost; a user who has turned
    // event sounds off hears nothing.
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (result != CA_ERROR_DISABLED && app != nullptr &&
        QThread::currentThread() == app->thread()) {
        QApplication::beep();
    }
    return false;
}

const char* SoundEventId(BeepKind kind) {
    switch (kind) {
        case BeepKind::Information:
            return "dialog-information";
        case BeepKind::Warning:
            return "dialog-warning";
        case BeepKind::Error:
            return "dialog-error";
        case BeepKind::Question:
            return "dialog-question";
        case BeepKind::Simple:
        case BeepKind::Default:
            break;
    }
    return "bell";
}

QStringList SoundResourceNames() {
    ensureResources();
    return QDir(kResourceFolder).entryList(QDir::Files, QDir::Name);
}

QString SoundResourceName(QStringView name) {
    // Compare against the known names instead of building a path, so that no name can
    // reach any other resource.
    for (const QString& known : SoundResourceNames()) {
        if (name.compare(known, Qt::CaseInsensitive) == 0) {
            return known;
        }
    }
    return {};
}

QByteArray LoadSoundResource(QStringView name) {
    const QString known = SoundResourceName(name);
    if (known.isEmpty()) {
        return {};
    }
    QFile file(kResourceFolder + known);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

}  // namespace orvanta
