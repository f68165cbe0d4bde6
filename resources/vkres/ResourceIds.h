// Names of the resources in VKRESDLL and of the commands they send: the one place their
// numbers are written. The program includes this header, and VKRESDLL.vkrc includes it
// too (vkrc reads its constants), so a number cannot differ between the two.
#pragma once

#include "core/WinTypes.h"

// ---- Strings -------------------------------------------------------------------------

// Start-up (message boxes without owner, captioned with the program's title).
inline constexpr UINT IDS_ERR_COMMON_CONTROLS = 40109;  // extended common controls failed
inline constexpr UINT IDS_ERR_STORE_SERVER = 40110;     // pimstore.dll missing or its registration failed
inline constexpr UINT IDS_KCTRL_INIT_FAILED = 40111;    // InitKanjiControls returned 0
inline constexpr UINT IDS_KCTRL_NOT_FOUND = 40112;      // KCTRL.DLL could not be loaded

// The list's watch on "Tasks Database".
inline constexpr UINT IDS_ERR_DATABASE_MEMORY = 40113;  // the database handle object could not be allocated
inline constexpr UINT IDS_ERR_DATABASE_OPEN = 40114;

// Shown after the options sheet.
inline constexpr UINT IDS_KCTRL_NEXT_START = 40116;     // the Japanese text switch was changed
inline constexpr UINT IDS_ROW_SPACING_CHANGED = 40117;

// Tooltips of the six toolbar buttons (loaded into 50-character buffers).
inline constexpr UINT IDS_TIP_NEW_TASK = 40119;
inline constexpr UINT IDS_TIP_DUE_BY_TODAY = 40120;
inline constexpr UINT IDS_TIP_DELETE_TASK = 40121;
inline constexpr UINT IDS_TIP_DUE_WITHIN_WEEK = 40122;
inline constexpr UINT IDS_TIP_DUE_TODAY = 40123;
inline constexpr UINT IDS_TIP_CATEGORY = 40124;

// Items 0, 1, 2 of the view combo box.
inline constexpr UINT IDS_COMBO_ALL = 40125;
inline constexpr UINT IDS_COMBO_ACTIVE = 40126;
inline constexpr UINT IDS_COMBO_COMPLETED = 40127;

// Task store session failures (captioned "POOMTasks").
inline constexpr UINT IDS_STORE_CREATE_FAILED = 40128;
inline constexpr UINT IDS_STORE_LOGON_FAILED = 40129;
inline constexpr UINT IDS_STORE_FOLDER_FAILED = 40130;
inline constexpr UINT IDS_STORE_ITEMS_FAILED = 40131;
inline constexpr UINT IDS_STORE_RESTRICT_FAILED = 40132;  // the store rejected the restriction text

// Options pages.
inline constexpr UINT IDS_ASK_DISCARD_GENERAL = 40133;      // cancel question of the general page
inline constexpr UINT IDS_CATEGORIES_COLUMN_ADDED = 40134;  // the list is refilled to read categories
inline constexpr UINT IDS_ASK_DISCARD_VIEW = 40135;         // cancel question of the view options page

// Category check lists, cancel questions and sort keys.
inline constexpr UINT IDS_ERR_CHECKLIST_MEMORY = 40136;  // the check list could not be allocated
inline constexpr UINT IDS_ERR_FILTER_LIST = 40137;       // the filter's check list window failed
inline constexpr UINT IDS_ASK_DISCARD_CHANGES = 40138;   // editor, fonts page and category filter
inline constexpr UINT IDS_SORT_DUPLICATE_KEY = 40139;
inline constexpr UINT IDS_SORT_EMPTY_KEY_FMT = 40140;    // format: one %c, the letter of the empty key
inline constexpr UINT IDS_ASK_DISCARD_SORT = 40141;

// Task editor.
inline constexpr UINT IDS_START_AFTER_DUE = 40142;
inline constexpr UINT IDS_IMPORTANCE_HIGH = 40143;     // entries 0, 1, 2 of the importance list
inline constexpr UINT IDS_IMPORTANCE_NORMAL = 40144;
inline constexpr UINT IDS_IMPORTANCE_LOW = 40145;
inline constexpr UINT IDS_TASK_SHEET = 40146;          // sheet caption and general page title
inline constexpr UINT IDS_TASK_PAGE_CATEGORIES = 40147;
inline constexpr UINT IDS_TASK_PAGE_NOTES = 40148;

// View titles, shown in the status bar. The _FMT ones hold one %s.
inline constexpr UINT IDS_VIEW_ALL = 40149;            // view code 1
inline constexpr UINT IDS_VIEW_FILTERED = 40150;       // view code 10
inline constexpr UINT IDS_VIEW_DUE_WITHIN_WEEK = 40151;  // view code 9
inline constexpr UINT IDS_VIEW_CATEGORY_FMT = 40152;   // view codes 16 and 17, with the chosen names
inline constexpr UINT IDS_VIEW_FOCUS = 40153;          // view code 5
inline constexpr UINT IDS_VIEW_DUE_BY_FMT = 40154;     // view code 8 with today; code 6 as it is
inline constexpr UINT IDS_VIEW_UNDATED = 40155;        // view code 7
inline constexpr UINT IDS_VIEW_DUE_ON_FMT = 40156;     // view code 11 with today
inline constexpr UINT IDS_VIEW_REVIEW = 40157;         // view code 12
inline constexpr UINT IDS_VIEW_LATER = 40158;          // view code 13

// Column names, in column type order 0..6.
inline constexpr UINT IDS_COL_COMPLETE = 40159;
inline constexpr UINT IDS_COL_IMPORTANCE = 40160;
inline constexpr UINT IDS_COL_SUBJECT = 40161;
inline constexpr UINT IDS_COL_START_DATE = 40162;
inline constexpr UINT IDS_COL_DUE_DATE = 40163;
inline constexpr UINT IDS_COL_PRIVATE = 40164;
inline constexpr UINT IDS_COL_CATEGORIES = 40165;  // also the name column of the category check list

// Options sheet.
inline constexpr UINT IDS_OPT_PAGE_VIEW = 40166;
inline constexpr UINT IDS_OPT_PAGE_GENERAL = 40167;
inline constexpr UINT IDS_OPT_PAGE_SORT = 40168;
inline constexpr UINT IDS_OPT_PAGE_FONTS = 40169;
inline constexpr UINT IDS_OPT_SHEET = 40170;

// Category filter.
inline constexpr UINT IDS_ERR_FILTER_SHEET = 40171;  // the filter sheet could not be shown
inline constexpr UINT IDS_FILTER_ONE = 40172;        // caption and page title, single choice
inline constexpr UINT IDS_FILTER_SEVERAL = 40173;    // caption and page title, several choices

inline constexpr UINT IDS_SORT_NONE = 40174;         // the empty choice of a sort key
inline constexpr UINT IDS_ERR_EDITOR_LIST = 40175;   // the editor's check list window failed

// ---- Menus and accelerators ------------------------------------------------------------

inline constexpr UINT IDR_MENUBAR_WIDE = 101;     // command bar menu, screens wider than 479 pixels
inline constexpr UINT IDR_MENUBAR_NARROW = 143;   // command bar menu otherwise
inline constexpr UINT IDR_ACCELERATORS = 145;
// The list's tap-and-hold menus: each shows the first pop-up of its menu.
inline constexpr UINT IDR_POPUP_GENERAL = 164;     // edit, delete, new, undo
inline constexpr UINT IDR_POPUP_COMPLETION = 166;  // complete, not complete
inline constexpr UINT IDR_POPUP_IMPORTANCE = 167;  // high, normal, low

// ---- Commands (WM_COMMAND identifiers of menus, keys and toolbar buttons) -------------

inline constexpr UINT IDM_EXIT = 40001;
inline constexpr UINT IDM_ABOUT = 40008;
inline constexpr UINT IDM_REFRESH = 40012;            // view code 0: query the current view again
inline constexpr UINT IDM_NEW_TASK = 40014;
inline constexpr UINT IDM_OPEN_TASK = 40015;
inline constexpr UINT IDM_SAVE_SETTINGS = 40016;
inline constexpr UINT IDM_RESET_DEFAULTS = 40017;
inline constexpr UINT IDM_DELETE_TASK = 40019;
inline constexpr UINT IDM_TOGGLE_STATUS_BAR = 40025;
inline constexpr UINT IDM_VIEW_DUE_TODAY = 40043;          // view code 11
inline constexpr UINT IDM_VIEW_NAME_REVIEW = 40044;        // view code 12: only names the view
inline constexpr UINT IDM_VIEW_SEVERAL_CATEGORIES = 40045; // view code 17
inline constexpr UINT IDM_VIEW_NAME_FOCUS = 40046;         // view code 5: only names the view
inline constexpr UINT IDM_RESORT = 40047;
inline constexpr UINT IDM_VIEW_ALL = 40048;                // view code 1: every filter off
inline constexpr UINT IDM_VIEW_ACTIVE = 40049;             // view code 3
inline constexpr UINT IDM_VIEW_COMPLETED = 40050;          // view code 4
inline constexpr UINT IDM_VIEW_RELOAD = 40054;             // view code 14: refresh, view unchanged
inline constexpr UINT IDM_VIEW_RELOAD_2 = 40055;           // view code 15: likewise
inline constexpr UINT IDM_VIEW_DUE_WITHIN_WEEK = 40057;    // view code 9
inline constexpr UINT IDM_VIEW_NAME_LATER = 40058;         // view code 13: only names the view
inline constexpr UINT IDM_VIEW_UNDATED = 40059;            // view code 7
inline constexpr UINT IDM_VIEW_DUE_BY_TODAY = 40060;       // view code 8
inline constexpr UINT IDM_VIEW_ANY_COMPLETION = 40065;     // view code 2: completion filter off
inline constexpr UINT IDM_MARK_COMPLETE = 40066;
inline constexpr UINT IDM_VIEW_ONE_CATEGORY = 40067;       // view code 16
inline constexpr UINT IDM_OPTIONS = 40068;
inline constexpr UINT IDM_MARK_INCOMPLETE = 40105;
inline constexpr UINT IDM_IMPORTANCE_HIGH = 40109;
inline constexpr UINT IDM_IMPORTANCE_NORMAL = 40110;
inline constexpr UINT IDM_IMPORTANCE_LOW = 40111;
inline constexpr UINT IDM_DUPLICATE_TASK = 40112;
inline constexpr UINT IDM_UNDO = 40113;

// ---- Pictures ---------------------------------------------------------------------------

inline constexpr UINT IDI_VARNOCK = 106;              // window icon, 32 x 32 and 16 x 16
inline constexpr UINT IDB_HEADER_IMAGES = 111;        // 3 header images of 12 x 12: complete, importance, private
inline constexpr UINT IDB_COMPLETE = 112;             // 12 x 12 ticked box (also a ticked category)
inline constexpr UINT IDB_INCOMPLETE = 113;           // 12 x 12 empty box
inline constexpr UINT IDB_IMPORTANCE_LOW = 114;       // 12 x 12
inline constexpr UINT IDB_IMPORTANCE_NORMAL = 115;
inline constexpr UINT IDB_IMPORTANCE_HIGH = 116;
inline constexpr UINT IDB_TOOLBAR = 118;              // 7 images of 16 x 16
inline constexpr UINT IDB_BAND_IMAGES = 119;          // 4 images of 16 x 16
inline constexpr UINT IDB_HEADER_PLAIN = 136;         // header mark of an unsorted column
inline constexpr UINT IDB_HEADER_ASCENDING = 137;
inline constexpr UINT IDB_HEADER_DESCENDING = 138;

// ---- Dialogs and their controls -------------------------------------------------------

inline constexpr UINT IDD_ABOUT = 102;
inline constexpr UINT IDC_ABOUT_TITLE = 1000;          // bold heading
inline constexpr UINT IDC_ABOUT_VERSION = 1001;
inline constexpr UINT IDC_ABOUT_TEXT = 1002;
inline constexpr UINT IDC_ABOUT_TIPS_HEADING = 1003;   // bold heading
inline constexpr UINT IDC_ABOUT_TIPS = 1004;
inline constexpr UINT IDC_ABOUT_ICON = 1005;

inline constexpr UINT IDD_TASK_GENERAL = 121;
inline constexpr UINT IDC_TASK_SUBJECT = 1101;
inline constexpr UINT IDC_TASK_COMPLETE = 1102;
inline constexpr UINT IDC_TASK_IMPORTANCE = 1103;      // drop-down list: high, normal, low
inline constexpr UINT IDC_TASK_START = 1104;           // date-time picker that can hold no date
inline constexpr UINT IDC_TASK_DUE = 1105;             // likewise
inline constexpr UINT IDC_TASK_PRIVATE = 1006;

// Pages that the program fills with a window of its own (check list or text view).
inline constexpr UINT IDD_TASK_CATEGORIES = 132;
inline constexpr UINT IDD_TASK_NOTES = 133;
inline constexpr UINT IDD_CATEGORY_FILTER = 134;

inline constexpr UINT IDD_OPTIONS_GENERAL = 136;
inline constexpr UINT IDC_DATE_FORMAT = 1053;
inline constexpr UINT IDC_HIDDEN_COLUMNS = 1046;
inline constexpr UINT IDC_SHOWN_COLUMNS = 1047;
inline constexpr UINT IDC_COLUMN_ADD = 1048;           // hidden -> shown
inline constexpr UINT IDC_COLUMN_REMOVE = 1049;        // shown -> hidden
inline constexpr UINT IDC_COLUMN_UP = 1050;
inline constexpr UINT IDC_COLUMN_DOWN = 1051;

inline constexpr UINT IDD_OPTIONS_SORT = 137;
inline constexpr UINT IDC_SORT_KEY_A = 1055;
inline constexpr UINT IDC_SORT_KEY_B = 1058;
inline constexpr UINT IDC_SORT_KEY_C = 1059;
inline constexpr UINT IDC_SORT_A_ASCENDING = 1060;
inline constexpr UINT IDC_SORT_A_DESCENDING = 1061;
inline constexpr UINT IDC_SORT_B_ASCENDING = 1062;
inline constexpr UINT IDC_SORT_B_DESCENDING = 1063;
inline constexpr UINT IDC_SORT_C_ASCENDING = 1064;
inline constexpr UINT IDC_SORT_C_DESCENDING = 1065;

inline constexpr UINT IDD_OPTIONS_VIEW = 138;
inline constexpr UINT IDC_USE_KCTRL = 1071;
inline constexpr UINT IDC_SHOW_COLUMN_HEADER = 1070;
inline constexpr UINT IDC_SHOW_STATUS_BAR = 1068;
inline constexpr UINT IDC_SINGLE_TAP = 1074;
inline constexpr UINT IDC_RESORT_AUTOMATICALLY = 1073;
inline constexpr UINT IDC_REFRESH_AUTOMATICALLY = 1077;
inline constexpr UINT IDC_USE_POOM_DISPLAY = 1072;     // open tasks in the store's own dialog
inline constexpr UINT IDC_RIGHT_HANDED = 1076;
inline constexpr UINT IDC_ROW_SPACING = 1067;          // drop-down list "0" .. "10"

// Fonts page; the per-class controls are FIRST + k for row class k = 0..4
// (open, completed, overdue, due today, no due date).
inline constexpr UINT IDD_OPTIONS_FONTS = 164;
inline constexpr UINT IDC_FONT_FACE = 1193;
inline constexpr UINT IDC_FONT_SIZE = 1194;
inline constexpr UINT IDC_FONT_BOLD_FIRST = 1301;
inline constexpr UINT IDC_FONT_ITALIC_FIRST = 1401;
inline constexpr UINT IDC_FONT_COLOUR_FIRST = 1501;
inline constexpr UINT FONT_ROW_CLASS_COUNT = 5;
