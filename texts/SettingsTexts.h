#pragma once

// Texts of the settings file and of the report of unexpected failures.

#include "texts/TextPair.h"

namespace orvanta::texts {

// A refused write of the settings file; %s = the file's path.
extern const TextPair UnableToWrite;

// The message about a failure that reached the event loop: the first line is
// ExceptionCondition + the failure's class name, then the failure's message, then
// ExceptionLogged (%s = the log file) when the entry was written, or ExceptionContact.
extern const TextPair ExceptionCondition;
extern const TextPair ExceptionLogged;
extern const TextPair ExceptionContact;

}  // namespace orvanta::texts
