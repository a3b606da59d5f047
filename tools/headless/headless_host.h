#pragma once
// A desktop that answers without a window, for the programs that make the
// engine's graphics object over the Null device (the fuzz targets and the
// benchmarks): an 800 x 600 framed window on a larger work area.

#include "base/types.h"
#include "platform/system/desktop_host.h"

namespace Headless
{

class cHeadlessHost : public Platform::iGraphicsHost
{
public:
    Engine::Bool getWorkArea(Platform::sGfxRect& _area) override
    {
        _area = Platform::sGfxRect{0, 0, 1024, 738};
        return true;
    }
    Engine::DWORD getWindowStyle() override { return Platform::kWindowStyleFramed; }
    void setWindowStyle(Engine::DWORD) override {}
    void adjustWindowRect(Platform::sGfxRect&, Engine::DWORD) override {}
    Engine::Bool getWindowRect(Platform::sGfxRect& _rect, Engine::Bool) override
    {
        _rect = Platform::sGfxRect{0, 0, 800, 600};
        return true;
    }
    void placeWindow(const Platform::sGfxRect&, Engine::Bool, Engine::Bool) override {}
    void showWindow() override {}
    void restoreWindow() override {}
    void sleep(Engine::UInt) override {}
};

}  // namespace Headless
