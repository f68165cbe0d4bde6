// Everything of platform/user: windows, messages, painting, input, scroll bars, dialogs, message boxes.
#pragma once

#include "user/AcceleratorApi.h"
#include "user/DialogApi.h"
#include "user/InputApi.h"
#include "user/MessageBoxApi.h"
#include "user/MessageQueue.h"
#include "user/Messages.h"
#include "user/ModalLoop.h"
#include "user/PaintApi.h"
#include "user/ScrollApi.h"
#include "user/SystemMetrics.h"
#include "user/WindowApi.h"
