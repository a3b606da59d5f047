// The view registry's per-frame work: one process pass over many views, the
// hide and show cascades over a screen's subtree, and the draw walk. Each
// membership change is one set operation, so these grow with the number of
// views and nothing else.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ui/control.h"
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

}  // namespace
