// Everything of platform/core.
#pragma once

#include "core/DateTime.h"
#include "core/Device.h"
#include "core/EventSources.h"
#include "core/Format.h"
#include "core/HandleTable.h"
#include "core/LastError.h"
#include "core/Locale.h"
#include "core/Memory.h"
#include "core/WideText.h"
#include "core/WinTypes.h"
