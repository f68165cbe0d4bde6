// Everything of platform/user: windows, messages, painting, input, scroll bars, message boxes,
// menus, icons and bitmaps.
#pragma once

#include "user/AcceleratorApi.h"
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
