// Everything of platform/user: windows, messages, painting, input, scroll bars, message boxes,
// menus, icons and bitmaps, the caret, the clipboard and the standard controls.
#pragma once

#include "user/AcceleratorApi.h"
#include "user/Caret.h"
#include "user/Clipboard.h"
#include "user/ImageApi.h"
#include "user/InputApi.h"
#include "user/MenuApi.h"
#include "user/MessageBoxApi.h"
#include "user/MessageQueue.h"
#include "user/Messages.h"
#include "user/ModalLoop.h"
#include "user/PaintApi.h"
#include "user/ScrollApi.h"
#include "user/SystemMetrics.h"
#include "user/WindowApi.h"
#include "user/controls/Button.h"
#include "user/controls/ComboBox.h"
#include "user/controls/Edit.h"
#include "user/controls/ListBox.h"
#include "user/controls/ScrollBarControl.h"
#include "user/controls/Static.h"
