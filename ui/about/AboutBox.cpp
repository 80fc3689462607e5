#include "ui/about/AboutBox.h"

#include <QApplication>
#include <QTime>

#include "common/AboutHook.h"
#include "common/QtText.h"
#include "common/ShellServices.h"
#include "common/Sound.h"
#include "ui/about/AboutFacts.h"
#include "ui/about/AboutIdentity.h"
#include "ui/about/AboutMotion.h"
#include "ui/about/TfrmAbout.h"
#include "ui/dialogs/MessageDialog.h"

namespace orvanta {

void ShowAboutBox(const QString& version, const QString& years, bool beta) {
    PlaySoundResource(u"VeskAbout");
    AboutContent content;
    content.version = version;
    content.years = years;
    content.beta = beta;
    const int style = EntranceStyleForSecond(QTime::currentTime().second());
    content.facts = GatherAboutFacts();
    TfrmAbout box(content, style, QApplication::activeWindow());
    box.exec();
}

void InstallAboutBox() {
    SetShellRefusal([](const QString& text) { MessageDialog(text, MessageKind::Error); });
    SetAboutHook([] {
        ShowAboutBox(FromUtf8(about::VersionText), FromUtf8(about::YearsText), /*beta=*/false);
    });
}

}  // namespace orvanta
