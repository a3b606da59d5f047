// The view registry's per-frame work: one process pass over many views, the
// hide and show cascades over a screen's subtree, and the draw walk. Each
// membership change is one set operation, so these grow with the number of
// views and nothing else.
//
// BM_LogicStep is the toolkit's share of a headless logic step on the Null
// device: 2,000 views in the process list, 1,000 of them static pictures
// shown at ten depths; the passes, the draw walk and the deletion at the end
// of the step. "read sprite" draws by only reading each control's sprite (the
// toolkit's own cost; the aim is under 1 ms a step), "graphics" with the
// logic's real per-control draw into the graphics object. The counter
// rebuilds_per_step is the number of sprite rebuilds in an idle step: 0.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/system/context.h"
#include "app/logic.h"
#include "graphics/graphics.h"
#include "platform/gfx/null_gfx.h"
#include "ui/control.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "ui/view.h"
#include "ui/view_registry.h"

using namespace Engine;

namespace
{

class cCountingView : public cView
{
public:
    explicit cCountingView(cView* _parent) : cView(_parent) {}
    void process() override { ++m_calls; }
    long m_calls = 0;
};

void BM_ProcessPass(benchmark::State& _state)
{
    std::vector<std::unique_ptr<cCountingView>> views;
    for (int i = 0; i < _state.range(0); ++i)
    {
        views.push_back(std::make_unique<cCountingView>(nullptr));
        views.back()->show();
        views.back()->enable();
    }
    for (auto _ : _state)
        UI::runProcessPass();
    _state.SetItemsProcessed(_state.iterations() * _state.range(0));
}
BENCHMARK(BM_ProcessPass)->Arg(100)->Arg(1000)->Arg(10000);

// A screen with panels of ten shown, enabled children each: hiding it takes
// the whole subtree out of the process list, showing brings it back.
void BM_HideShowScreen(benchmark::State& _state)
{
    auto screen = std::make_unique<cView>(nullptr);
    screen->show();
    screen->enable();
    for (int i = 0; i < _state.range(0) / 10; ++i)
    {
        auto* panel = new cView(screen.get());
        panel->show();
        panel->enable();
        for (int j = 0; j < 9; ++j)
        {
            auto* leaf = new cView(panel);
            leaf->show();
            leaf->enable();
        }
    }
    for (auto _ : _state)
    {
        screen->hide();
        screen->show();
    }
    _state.SetItemsProcessed(_state.iterations() * _state.range(0));
}
BENCHMARK(BM_HideShowScreen)->Arg(100)->Arg(1000);

class cDeepControl : public cControl
{
public:
    explicit cDeepControl(Float _deep) : cControl(nullptr) { m_deep = _deep; }
};

void drawNothing(cControl* _control)
{
    benchmark::DoNotOptimize(_control);
}

void BM_DrawWalk(benchmark::State& _state)
{
    std::vector<std::unique_ptr<cDeepControl>> controls;
    for (int i = 0; i < _state.range(0); ++i)
    {
        controls.push_back(std::make_unique<cDeepControl>(Float(i % 7)));
        controls.back()->show();
        UI::drawSet().insert(controls.back().get());
    }
    for (auto _ : _state)
        UI::drawVisibleControls(&drawNothing);
    _state.SetItemsProcessed(_state.iterations() * _state.range(0));
}
BENCHMARK(BM_DrawWalk)->Arg(100)->Arg(1000);

// A desktop that answers without a window.
class cBenchHost : public iGraphicsHost
{
public:
    Bool getWorkArea(Platform::sGfxRect& _area) override
    {
        _area = Platform::sGfxRect{0, 0, 1024, 738};
        return true;
    }
    DWORD getWindowStyle() override { return kWindowStyleFramed; }
    void setWindowStyle(DWORD) override {}
    void adjustWindowRect(Platform::sGfxRect&, DWORD) override {}
    Bool getWindowRect(Platform::sGfxRect& _rect, Bool) override
    {
        _rect = Platform::sGfxRect{0, 0, 800, 600};
        return true;
    }
    void placeWindow(const Platform::sGfxRect&, Bool, Bool) override {}
    void showWindow() override {}
    void restoreWindow() override {}
    void sleep(UInt) override {}
};

void readSprite(cControl* _control)
{
    benchmark::DoNotOptimize(&_control->getSprite());
}

void BM_LogicStep(benchmark::State& _state)
{
    const bool real_draw = _state.range(0) != 0;
    sContext context;
    auto null_gfx = std::make_unique<Platform::cNullGfx>();
    auto graphics = std::make_unique<cGraphics>(context, new cBenchHost);

    auto screen = std::make_unique<cView>(nullptr);
    for (int i = 0; i < 999; ++i)
        new cCountingView(screen.get());
    for (int i = 0; i < 1000; ++i)
    {
        auto* picture = new cPicture(screen.get());
        picture->setDeep(Float(i % 10));
        picture->setSize(Vector2(16.0f, 16.0f));
        picture->setPosition(Vector2(Float(i % 40) * 20.0f, Float(i / 40) * 20.0f));
    }
    screen->forEachDescendant(
        [](cView* _view)
        {
            _view->show();
            _view->enable();
        });

    auto step = [&]
    {
        UI::runAbsoluteProcessPass();
        UI::runProcessPass();
        if (real_draw)
        {
            graphics->beginRender();
            UI::drawVisibleControls(&cLogic::draw);
            graphics->endRender();
            null_gfx->clearCalls();
        }
        else
        {
            UI::drawVisibleControls(&readSprite);
        }
        cScavenger::freeAll();
    };
    // The first step builds every sprite; the idle steps after it build none.
    step();
    const ULong rebuilds_before = cControl::getRebuildCount();
    for (auto _ : _state)
        step();
    _state.counters["views_processed"] = Float(UI::processList().size());
    _state.counters["rebuilds_per_step"] =
        Float(cControl::getRebuildCount() - rebuilds_before) / Float(_state.iterations());
    _state.SetLabel(real_draw ? "graphics" : "read sprite");
    screen.reset();
    graphics.reset();
}
BENCHMARK(BM_LogicStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
