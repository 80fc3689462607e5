// The settings file as the program reads and writes it: defaults, round trips, other content
// left alone, the order of new keys, refused writes and the language on systems that cannot
// show Russian.

#include <sys/stat.h>

#include <QtTest>

#include <cstdio>
#include <string>

#include "engine/Options.h"
#include "support/TempFolder.h"
#include "texts/TextPair.h"
#include "ui/settings/Settings.h"
#include "ui/settings/SettingsWriteError.h"

using orvanta::Options;
using orvanta::test::TempFolder;

// Exercises the settings module through its free functions against a real orvanta.ini in a
// temporary folder. init gives every test a fresh folder, points the settings path at it and
// resets the language index, because the module keeps that state between calls. Tests seed or
// inspect the file through TempFolder, call the load and save functions, then check both the
// values in memory and the exact bytes on disk. The metatype declaration lets std::string serve as
// a column type in the data-driven rows.
Q_DECLARE_METATYPE(std::string)

namespace {

// Compares field by field the six Options members this file sets, so a test can state that a whole
// set came back unchanged.
bool SameOptions(const Options& a, const Options& b) {
    return a.beep == b.beep && a.line == b.line && a.clear == b.clear && a.report == b.report &&
           a.backup == b.backup && a.deleteAfterRestore == b.deleteAfterRestore;
}

// Options with every value the opposite of its default, so that a lost value shows.
Options NonDefaults() {
    Options options;
    options.beep = true;
    options.line = false;
    options.clear = false;
    options.report = true;
    options.backup = false;
    options.deleteAfterRestore = false;
    return options;
}

// st is zero-initialised and the stat result is not checked, so a missing file yields a zero time.
// st_mtim carries nanoseconds, so a write within the same second still shows as a change.
struct timespec ModificationTime(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

}  // namespace

class SettingsTest final : public QObject {
    Q_OBJECT

private slots:
    // The path and language index are set on every test because they persist in the module, and a
    // previous test may have changed them.
    void init() {
        m_folder = std::make_unique<TempFolder>();
        orvanta::SetSettingsFilePath(path());
        orvanta::SetLanguageIndex(0);
    }
    // Releases the folder so the next init starts with an empty one.
    void cleanup() { m_folder.reset(); }

    // Options start at NonDefaults, so each field proves the load overwrote it. The defaults are
    // beep off, line and clear on, report off, backup and delete on. An empty folder afterwards
    // shows that loading with no file creates nothing.
    void noFileGivesDefaultsAndCreatesNothing() {
        Options options = NonDefaults();
        orvanta::LoadSettings(options, true);
        QVERIFY(SameOptions(options, Options{}));
        QVERIFY(!options.beep && options.line && options.clear && !options.report &&
                options.backup && options.deleteAfterRestore);
        QCOMPARE(orvanta::LanguageSetting(), false);
        QCOMPARE(orvanta::LanguageIndex(), std::uint8_t{0});
        QVERIFY(m_folder->names().empty());
    }

    // The columns follow the order the brace initialiser in roundTrip uses; "remove" feeds
    // deleteAfterRestore.
    void roundTrip_data() {
        QTest::addColumn<bool>("beep");
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("backup");
        QTest::addColumn<bool>("remove");
        QTest::newRow("defaults") << false << true << true << false << true << true;
        QTest::newRow("all opposite") << true << false << false << true << false << false;
        QTest::newRow("all on") << true << true << true << true << true << true;
        QTest::newRow("all off") << false << false << false << false << false << false;
    }
    void roundTrip() {
        Options saved;
        QFETCH(bool, beep);
        QFETCH(bool, line);
        QFETCH(bool, clear);
        QFETCH(bool, report);
        QFETCH(bool, backup);
        QFETCH(bool, remove);
        // Relies on Options' brace initialiser taking the values in the order beep, line, clear,
        // report, backup, deleteAfterRestore.
        saved = Options{beep, line, clear, report, backup, remove};
        orvanta::SaveOptions(saved);
        orvanta::SaveLanguageSetting(true);

        // The start is chosen so beep always differs from the saved value: beep true starts from
        // defaults (beep off), beep false starts from NonDefaults (beep on). The load must
        // therefore overwrite at least that field.
        Options loaded = beep ? Options{} : NonDefaults();
        // Reset so that the expected index 1 can only come from Language=1 in the file, read with
        // a Cyrillic system assumed.
        orvanta::SetLanguageIndex(0);
        orvanta::LoadSettings(loaded, true);
        QVERIFY(SameOptions(loaded, saved));
        QCOMPARE(orvanta::LanguageSetting(), true);
        QCOMPARE(orvanta::LanguageIndex(), std::uint8_t{1});
    }

    // The rows pin the parsing rules. Any nonzero integer is true, including 2, -1 and 0x1. 0, 0x0
    // and -0 are false. Words and empty values keep the default. Section and key names match in
    // any case, keys outside [Parameters] are ignored, and binary content gives all defaults.
    void valuesThatAreNotNumbersGiveTheDefault_data() {
        QTest::addColumn<std::string>("content");
        QTest::addColumn<bool>("beep");
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("report");
        QTest::newRow("two and minus one are true")
            << std::string("[Parameters]\nBeep=2\nLine=-1\nReport=0x1\n") << true << true << true;
        QTest::newRow("words give defaults")
            << std::string("[Parameters]\nBeep=yes\nLine=yes\nReport=true\n") << false << true
            << false;
        QTest::newRow("zero in every spelling")
            << std::string("[Parameters]\nBeep=0\nLine=0x0\nReport=-0\n") << false << false
            << false;
        QTest::newRow("empty values give defaults")
            << std::string("[Parameters]\nBeep=\nLine=\nReport=\n") << false << true << false;
        QTest::newRow("any case, any order, other sections around")
            << std::string("[Other]\nBeep=1\n[PARAMETERS]\nreport=1\nLINE=0\nbeep=1\n[More]\n")
            << true << false << true;
        QTest::newRow("not an ini file at all") << std::string(
                                                       "\x7F"
                                                       "ELF\x01\x02\x00\x00garbage=\xFF\xFE")
                                                << false << true << false;
    }
    void valuesThatAreNotNumbersGiveTheDefault() {
        QFETCH(std::string, content);
        QFETCH(bool, beep);
        QFETCH(bool, line);
        QFETCH(bool, report);
        m_folder->write("orvanta.ini", content);
        Options options = NonDefaults();
        orvanta::LoadSettings(options, true);
        QCOMPARE(options.beep, beep);
        QCOMPARE(options.line, line);
        QCOMPARE(options.report, report);
        // Keys the file does not hold come out as their defaults.
        QCOMPARE(options.clear, true);
        QCOMPARE(options.backup, true);
        QCOMPARE(options.deleteAfterRestore, true);
        // Loading never rewrites or normalises the file, even when its content is odd.
        QCOMPARE(m_folder->read("orvanta.ini"), content);
    }

    // Saving changes only the values of keys already present, keeping their spacing and case, as
    // in "  beep = 1". It keeps CRLF endings, the comment, the other sections and the unknown key
    // with its non-ASCII bytes. Missing keys are added in save order after the section's last key,
    // before its blank line, with CRLF endings.
    void writesLeaveOtherContentByteForByte() {
        const std::string before =
            "; kept by hand\r\n"
            "[Window]\r\n"
            "Left=10\r\n"
            "\r\n"
            "[parameters]\r\n"
            "  beep = 0\r\n"
            "Extra=\xD0\x96\r\n"
            "LINE=1\r\n"
            "\r\n"
            "[Tail]\r\n"
            "X=1";
        m_folder->write("orvanta.ini", before);
        Options options;
        options.beep = true;
        orvanta::SaveOptions(options);
        QCOMPARE(m_folder->read("orvanta.ini"), std::string("; kept by hand\r\n"
                                                            "[Window]\r\n"
                                                            "Left=10\r\n"
                                                            "\r\n"
                                                            "[parameters]\r\n"
                                                            "  beep = 1\r\n"
                                                            "Extra=\xD0\x96\r\n"
                                                            "LINE=1\r\n"
                                                            "Clear=1\r\n"
                                                            "Report=0\r\n"
                                                            "Backup=1\r\n"
                                                            "Delete=1\r\n"
                                                            "\r\n"
                                                            "[Tail]\r\n"
                                                            "X=1"));
    }

    // A new file gets a [Parameters] section with LF endings. A key first written later, such as
    // Language here, is appended after the existing ones rather than moved to the front.
    void newKeysFollowTheirFirstWrite() {
        orvanta::SaveOptions(Options{});
        QCOMPARE(
            m_folder->read("orvanta.ini"),
            std::string("[Parameters]\nBeep=0\nLine=1\nClear=1\nReport=0\nBackup=1\nDelete=1\n"));
        orvanta::SaveLanguageSetting(true);
        orvanta::SaveOptions(NonDefaults());
        QCOMPARE(m_folder->read("orvanta.ini"),
                 std::string("[Parameters]\nBeep=1\nLine=0\nClear=0\nReport=1\nBackup=0\n"
                             "Delete=0\nLanguage=1\n"));
    }

    // The mirror case: when the language save creates the file, Language comes first and the
    // options follow it.
    void languageChangeFirstStartsTheFile() {
        orvanta::SaveLanguageSetting(true);
        orvanta::SaveOptions(Options{});
        QCOMPARE(m_folder->read("orvanta.ini"),
                 std::string("[Parameters]\nLanguage=1\nBeep=0\nLine=1\nClear=1\nReport=0\n"
                             "Backup=1\nDelete=1\n"));
    }

    // Language=1 is honoured only when LoadSettings is told the system can show Cyrillic;
    // otherwise the setting reads false and the index stays 0.
    void russianOnlyWhereTheCodePageShowsIt_data() {
        QTest::addColumn<bool>("cyrillic");
        QTest::addColumn<bool>("language");
        QTest::newRow("cyrillic system") << true << true;
        QTest::newRow("other system") << false << false;
    }
    void russianOnlyWhereTheCodePageShowsIt() {
        QFETCH(bool, cyrillic);
        QFETCH(bool, language);
        const std::string content = "[Parameters]\nLanguage=1\nBeep=1\n";
        m_folder->write("orvanta.ini", content);
        // The time is taken before the load so the comparison below can show that no write
        // happened, even one that kept the same bytes.
        const auto before = ModificationTime(path());

        Options options;
        orvanta::LoadSettings(options, cyrillic);
        QCOMPARE(orvanta::LanguageSetting(), language);
        QCOMPARE(orvanta::LanguageIndex(), static_cast<std::uint8_t>(language ? 1 : 0));
        QCOMPARE(options.beep, true);
        // The file still holds Russian: nothing is written at load.
        QCOMPARE(m_folder->read("orvanta.ini"), content);
        const auto after = ModificationTime(path());
        QVERIFY(before.tv_sec == after.tv_sec && before.tv_nsec == after.tv_nsec);
        // A single name shows the load left no temporary or backup file beside the settings file.
        QCOMPARE(m_folder->names(), std::vector<std::string>{"orvanta.ini"});
    }

    void refusedWriteNamesTheFile() {
        // A path through a plain file: refused for every user, root included.
        m_folder->write("plain", "keep");
        // Opening a file under a plain file fails with a not-a-directory error, which permission
        // bits and privileges cannot override.
        const std::string blocked = m_folder->path() + "plain/orvanta.ini";
        orvanta::SetSettingsFilePath(blocked);
        orvanta::SetLanguageIndex(0);
        try {
            orvanta::SaveLanguageSetting(true);
            QFAIL("the write should have been refused");
        } catch (const orvanta::SettingsWriteError& error) {
            // The message is "Unable to write to " followed by the full path that was refused.
            QCOMPARE(std::string(error.what()), "Unable to write to " + blocked);
        }
        // The in-memory setting has already taken its new value.
        QCOMPARE(orvanta::LanguageSetting(), true);
        // SaveOptions reports the same error type, and the plain file blocking the path keeps its
        // content.
        QVERIFY_THROWS_EXCEPTION(orvanta::SettingsWriteError, orvanta::SaveOptions(Options{}));
        QCOMPARE(m_folder->read("plain"), std::string("keep"));
    }

    void readOnlyFolderRefusesAndKeepsTheFile() {
        m_folder->makeFolder("locked");
        const std::string locked = m_folder->path() + "locked/orvanta.ini";
        m_folder->write("locked/orvanta.ini", "[Parameters]\nBeep=0\n");
        // 0555 removes write permission on the folder only. The file inside stays writable, so a
        // save that replaces the file through the folder is refused.
        QCOMPARE(::chmod((m_folder->path() + "locked").c_str(), 0555), 0);
        orvanta::SetSettingsFilePath(locked);
        try {
            orvanta::SaveOptions(NonDefaults());
        } catch (const orvanta::SettingsWriteError& error) {
            QCOMPARE(std::string(error.what()), "Unable to write to " + locked);
            QCOMPARE(m_folder->read("locked/orvanta.ini"), std::string("[Parameters]\nBeep=0\n"));
            return;
        }
        // A privileged user can write despite the mode, so no exception there means skip rather
        // than fail.
        QSKIP("this user may write into read-only folders");
    }

    // Only Subfolders inside [Parameters] counts. A word is read as off, and so is a missing file
    // or a key in another section.
    void subfoldersChoice_data() {
        QTest::addColumn<std::string>("content");
        QTest::addColumn<bool>("subfolders");
        QTest::newRow("no file: off") << std::string() << false;
        QTest::newRow("on") << std::string("[Parameters]\nSubfolders=1\n") << true;
        QTest::newRow("off") << std::string("[Parameters]\nSubfolders=0\n") << false;
        QTest::newRow("a word: off") << std::string("[Parameters]\nSubfolders=yes\n") << false;
        QTest::newRow("another section's: off")
            << std::string("[Other]\nSubfolders=1\n[Parameters]\nBeep=1\n") << false;
    }
    // The folder dialog's "Include subfolders", read at start-up with the other settings and
    // written by itself.
    void subfoldersChoice() {
        QFETCH(std::string, content);
        QFETCH(bool, subfolders);
        // Held the other way in memory: the load gives the file's value.
        orvanta::SaveIncludeSubfoldersSetting(!subfolders);
        // An empty content row means no file at all, so the file the save above may have created
        // is removed.
        if (content.empty()) {
            std::remove(path().c_str());
        } else {
            m_folder->write("orvanta.ini", content);
        }
        Options options;
        orvanta::LoadSettings(options, true);
        QCOMPARE(orvanta::IncludeSubfoldersSetting(), subfolders);

        // Saving sets the value in memory and in the file, so reloading afterwards must give back
        // the flipped value.
        orvanta::SaveIncludeSubfoldersSetting(!subfolders);
        QCOMPARE(orvanta::IncludeSubfoldersSetting(), !subfolders);
        orvanta::LoadSettings(options, true);
        QCOMPARE(orvanta::IncludeSubfoldersSetting(), !subfolders);
        // The other keys stay as they were.
        const std::string written = m_folder->read("orvanta.ini");
        // Beep=1 survives the subfolder write exactly when the original content held it. In the
        // no-file row neither side has it.
        QCOMPARE(written.find("Beep=1") != std::string::npos,
                 content.find("Beep=1") != std::string::npos);
    }

    // Loading does not replace a path already set; the getter returns the same string.
    void settingsPathIsKeptOnceKnown() {
        orvanta::SetSettingsFilePath(path());
        Options options;
        orvanta::LoadSettings(options, true);
        QCOMPARE(orvanta::SettingsFilePath(), path());
    }

private:
    std::string path() const { return m_folder->path() + "orvanta.ini"; }

    // Owned per test: created in init and released in cleanup.
    std::unique_ptr<TempFolder> m_folder;
};

// Runs the tests without a QApplication. The moc include below is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_APPLESS_MAIN(SettingsTest)
#include "settings_test.moc"
