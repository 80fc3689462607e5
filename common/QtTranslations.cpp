#include "common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace orvanta {

namespace {

// The one installed translator, owned by the application object; none while English is in
// force.
QTranslator* g_installed = nullptr;
// The language whose texts are in force; -1 before the first call.
int g_language = -1;

}  // namespace

bool UseQtTranslations(int language) {
    auto* application = QCoreApplication::instance();
    if (application == nullptr) {
        return false;
    }
    // Start-up and the main window both ask for the language in force: once is enough.
    if (language == g_language && (language != 1 || g_installed != nullptr)) {
        return true;
    }
    g_language = language;
    const QLocale::Language wanted = language == 1 ? QLocale::Russian : QLocale::English;
    const QLocale user = QLocale::system();
    QLocale::setDefault(
        user.language() == wanted
            ? user
            : QLocale(wanted, language == 1 ? QLocale::Russia : QLocale::UnitedStates));
    if (g_installed != nullptr) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
        g_installed = nullptr;
    }
    if (language != 1) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>(application);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    g_installed = translator.release();
    return true;
}

}  // namespace orvanta
