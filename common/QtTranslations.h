#pragma once

// Qt's own texts (the file dialog's columns and places, standard buttons, context menus of
// text fields) in the language in force, from Debian's translations of Qt
// (qt6-translations-l10n), and Qt's locale in that language too (the dates, sizes and file
// types the file dialog shows). The program's own texts and its numbers ("%.0n", which keep
// the user's own locale) do not go through them.

namespace orvanta {

// Puts Qt's texts and locale in the language (0 English, 1 Russian) for the whole program,
// replacing those of an earlier call; windows built afterwards show them. English is Qt's
// own. The user's locale is kept where it speaks that language. False when the language's
// translations are not installed; Qt's texts then stay English.
bool UseQtTranslations(int language);

}  // namespace orvanta
