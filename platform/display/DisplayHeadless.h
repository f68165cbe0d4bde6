// The display backend without a window: the screen lives in memory only.
#pragma once

#include "display/Display.h"

namespace platform {

class DisplayHeadless : public DisplayBackend {
public:
    void Present(const Surface& screen, const RECT& changed) override;
    bool PumpEvents(int timeoutMs) override;
    bool IsHeadless() const override { return true; }
    void ShowWaitCursor(bool show) override;
};

}  // namespace platform
