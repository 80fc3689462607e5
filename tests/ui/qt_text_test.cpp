/*
 * Checks the text helpers that sit between the program's texts and Qt: ForDisplay turning line
 * breaks into single newlines, QTr choosing a text by the current language index and an optional
 * variant, and UTF-8 conversion in both directions that takes the length from the string view.
 * cleanup sets the language back to 0 after each test, so every test starts in English.
 */
#include <QtTest>

#include "common/QtText.h"
#include "texts/UiTexts.h"

namespace orvanta {

class QtTextTest final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetLanguageIndex(0); }

    // Only a CR directly followed by LF is merged into one break; an LF followed by a CR counts as
    // two breaks, and an empty line between two CRs is kept.
    void forDisplayBreaksLinesOnce_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cr") << QStringLiteral("a\rb") << QStringLiteral("a\nb");
        QTest::newRow("cr lf is one break") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("empty line kept") << QStringLiteral("a\r\rb") << QStringLiteral("a\n\nb");
        QTest::newRow("lf cr is two breaks")
            << QStringLiteral("a\n\rb") << QStringLiteral("a\n\nb");
        QTest::newRow("trailing cr") << QStringLiteral("a\r") << QStringLiteral("a\n");
        QTest::newRow("no break") << QStringLiteral("a b") << QStringLiteral("a b");
    }
    void forDisplayBreaksLinesOnce() {
        QFETCH(QString, table);
        QFETCH(QString, shown);
        QCOMPARE(ForDisplay(table), shown);
    }

    void exitQuestionKeepsItsIndent() {
        const QString shown = ForDisplay(QTr(texts::dialogs::ExitQuestion));
        QCOMPARE(shown.count(QLatin1Char('\n')), 1);
        QVERIFY(shown.contains(QStringLiteral("\n\t     and")));
        QVERIFY(!shown.contains(QLatin1Char('\r')));
    }

    void qtrFollowsLanguageAndMode() {
        QCOMPARE(QTr(texts::words::Close), QStringLiteral("Close"));
        SetLanguageIndex(1);
        QCOMPARE(QTr(texts::words::Close), QStringLiteral("Закрыть"));
        // The second argument picks one of the text's variants in the current language.
        QCOMPARE(QTr(texts::mainwin::WorkNoun, 1), QStringLiteral("восстановления"));
        // The no-break space survives the way into the widget.
        QCOMPARE(QTr(texts::mainwin::About), QStringLiteral("О\u00A0“%s”..."));
    }

    void utf8RoundTrip() {
        const std::string bytes = "Ёж\xC2\xA0файл.txt";
        const QString text = FromUtf8(bytes);
        // Ёж, the no-break space, файл and .txt give 2 + 1 + 4 + 4 = 11 UTF-16 units.
        QCOMPARE(text.size(), 11);
        QCOMPARE(ToUtf8(text), bytes);
        // The length is taken from the view, not from a terminating zero.
        const std::string withNul("a\0b", 3);
        QCOMPARE(FromUtf8(withNul).size(), 3);
        QCOMPARE(ToUtf8(FromUtf8(withNul)), withNul);
        // Only the two characters in the view are converted, even though the underlying literal
        // goes on.
        QCOMPARE(FromUtf8(std::string_view("abc", 2)), QStringLiteral("ab"));
    }
};

}  // namespace orvanta

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(orvanta::QtTextTest)
#include "qt_text_test.moc"
