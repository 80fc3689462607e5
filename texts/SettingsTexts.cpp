/*
 * Defines the English and Russian strings declared in the settings header; Tr picks one of each
 * pair through the current language index.
 */
#include "texts/SettingsTexts.h"

namespace orvanta::texts {

const TextPair UnableToWrite = {"Unable to write to %s", "Невозможно записать в %s"};

const TextPair ExceptionCondition = {"Exception condition: ", "Исключительная ситуация: "};
// The \r in each string starts a new line when the text is shown, since CR ends a line in every
// TextPair.
const TextPair ExceptionLogged = {
    "The details were written to %s.\rIf this happens again, please send that file to the "
    "program's author.",
    "Подробности записаны в %s.\rЕсли это повторится, пожалуйста, отправьте этот файл автору "
    "программы."};
const TextPair ExceptionContact = {
    "If this happens again, please tell the program's author what you were doing.",
    "Если это повторится, пожалуйста, сообщите автору программы, что вы делали."};

}  // namespace orvanta::texts
