// Reading and writing a task's fields as text, for the tool's task verbs.
#pragma once

#include "pimstore/Poom.h"

#include <string>

namespace taskfields {

// "YYYY-MM-DD", or "-" for the store's missing date.
std::string DateText(DATE date, bool withTime = false);
// The words for no date: "none", "-" or nothing.
bool IsNoDate(const std::string& text);
// Parses "YYYY-MM-DD" (or a word for no date) into a store date.
bool ParseDate(const std::string& text, DATE& date);
bool ParseImportance(const std::string& text, LONG& importance);
bool ParseBool(const std::string& text, bool& value);
const char* ImportanceText(LONG importance);

std::string StringOf(ITask* task, HRESULT (ITask::*get)(BSTR*));
bool PutString(ITask* task, HRESULT (ITask::*put)(BSTR), const std::string& text);

// Applies FIELD=VALUE (subject, start, due, importance, complete, private, categories,
// notes). False with a message on stderr for an unknown field or a bad value.
bool Apply(ITask* task, const std::string& field, const std::string& value);

// Text for one output line: tabs and line breaks written as spaces and \n.
std::string OneLine(const std::string& text);

}  // namespace taskfields
