// The Options sheet: up to four pages (view options, general, sort order, fonts) that edit
// copies of the live records, write them back when the sheet is confirmed, and the records
// saved once the sheet has closed, however it was closed.
#pragma once

#include "user/DialogApi.h"

class ColumnSet;
class FrameSettings;
class Settings;

// What the sheet edits and what it reports back to its caller.
struct OptionsSheetArgs {
    HMODULE resourceLibrary;
    HWND parent;
    const WCHAR* title;  // caption of the pages' message boxes
    int& useKctrl;
    FrameSettings& frameSettings;
    Settings& settings;
    ColumnSet& columns;
    int refill = 0;        // the categories column was added: the list must be filled again
    int resort = 0;        // the sort keys changed
    int fontsChanged = 0;  // the fonts page applied new fonts
};

// Runs the sheet modally; PropertySheetW's result (1 confirmed, 0 cancelled, -1 not shown).
INT_PTR RunOptionsSheet(OptionsSheetArgs& args);
