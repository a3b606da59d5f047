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
//
// BM_TextStep is the same step with 300 of the static pictures turned into
// text lines, 50 into wrapped texts and 20 into price texts, on the game's
// baked font: relayouts_per_step counts the layouts of unchanged text in an
// idle step (makeLetters, makeSprites or makeLines doing work): 0.
// BM_WrapText rebuilds a 2,000-character text wrapped into a 300-pixel box,
// in wrap style 0 and 1; candidates_per_rebuild counts the candidate lines
// measured for one rebuild.
//
// BM_ShatterFrames breaks a 400 x 400 picture into 20 x 20 pieces, all
// released on the first frame, and runs frames of 1/60 s (the process pass
// and the deferred deletion) until the effect has removed its last piece and
// itself. us_per_frame is the time of one such frame, against the 5 ms frame
// of MaxFps 200: the budget is 0.5 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/logic.h"
#include "effects/breaking_effect.h"
#include "files/xml.h"
#include "files/file_manager.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"
#include "support/fixed_step_timer.h"
#include "support/test_paths.h"
#include "ui/control.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/price_text.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"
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

void readSprite(cControl* _control)
{
    benchmark::DoNotOptimize(&_control->getSprite());
}

void BM_LogicStep(benchmark::State& _state)
{
    const bool real_draw = _state.range(0) != 0;
    sContext context;
    auto null_gfx = std::make_unique<Platform::cNullGfx>();
    auto graphics = std::make_unique<cGraphics>(context, new Headless::cHeadlessHost);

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

// The services a text stands on: the files of the build's Data folder
// (with a writable folder of its own in a temporary place), the resource
// manager and the graphics object on the Null device.
class cTextServices
{
public:
    cTextServices()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvane-ui-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
        {
            m_root = pattern;
            ::setenv("XDG_DATA_HOME", m_root.c_str(), 1);
        }
        registerGraphicsResources();
        const std::string bin =
            std::filesystem::path(TestSupport::dataOut()).parent_path().string() + "/";
        files = std::make_unique<cFileManager>(context, toWString(String(bin)), "pack", nullptr);
        resources = std::make_unique<cResourceManager>();
        graphics = std::make_unique<cGraphics>(context, new Headless::cHeadlessHost);
    }
    ~cTextServices()
    {
        graphics.reset();
        resources.reset();
        files.reset();
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }

    sContext context;
    std::unique_ptr<Platform::cNullGfx> null_gfx = std::make_unique<Platform::cNullGfx>();
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cGraphics> graphics;

private:
    std::string m_root;
};

// A line in sprite-list mode, as a layout makes it, on the game's font.
template <class tLine>
tLine* makeTextLine(cView* _parent, const WString& _text)
{
    auto* line = new tLine(_parent);
    line->setMultiSprites(true);
    line->setLocalized(false);
    line->setTexture("Fonts/main.png");
    line->setFont("Fonts/main.fnt");
    line->setText(_text);
    return line;
}

cMultilineText* makeWrappedText(cView* _parent, Float _width, UInt _style, const WString& _text)
{
    auto* text = new cMultilineText(_parent);
    cTextLine* prototype = text->getPrototype();
    prototype->setMultiSprites(true);
    prototype->setLocalized(false);
    prototype->setTexture("Fonts/main.png");
    prototype->setFont("Fonts/main.fnt");
    text->setLocalized(false);
    text->setSize(Vector2(_width, 200.0f));
    text->setWrapText(true);
    text->setWrapStyle(_style);
    text->setText(_text);
    return text;
}

ULong textLayouts()
{
    return cTextLine::getLayoutCount() + cMultilineText::getRebuildCount();
}

void BM_TextStep(benchmark::State& _state)
{
    cTextServices services;
    auto screen = std::make_unique<cView>(nullptr);
    for (int i = 0; i < 999; ++i)
        new cCountingView(screen.get());
    for (int i = 0; i < 1000; ++i)
    {
        cControl* control = nullptr;
        if (i < 300)
            control = makeTextLine<cTextLine>(screen.get(), u"Espresso " + toWString(Int(i)));
        else if (i < 350)
            control = makeWrappedText(screen.get(), 200.0f, 0,
                                      u"The first guests of the morning wait for their cups.");
        else if (i < 370)
            control = makeTextLine<cPriceText>(screen.get(), toWString(Int(1000 + i * 37)));
        else
            control = new cPicture(screen.get());
        control->setDeep(Float(i % 10));
        control->setSize(Vector2(16.0f, 16.0f));
        control->setPosition(Vector2(Float(i % 40) * 20.0f, Float(i / 40) * 20.0f));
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
        services.graphics->beginRender();
        UI::drawVisibleControls(&cLogic::draw);
        services.graphics->endRender();
        services.null_gfx->clearCalls();
        cScavenger::freeAll();
    };
    // The first steps lay every text out; the idle steps after them none.
    step();
    step();
    const ULong layouts_before = textLayouts();
    for (auto _ : _state)
        step();
    _state.counters["relayouts_per_step"] =
        Float(textLayouts() - layouts_before) / Float(_state.iterations());
    _state.counters["views_processed"] = Float(UI::processList().size());
    screen.reset();
    cScavenger::freeAll();
}
BENCHMARK(BM_TextStep)->Unit(benchmark::kMicrosecond);

void BM_WrapText(benchmark::State& _state)
{
    cTextServices services;
    const WString words = u"espresso latte mocha cocoa biscuit muffin ";
    WString text;
    while (text.size() < 2000)
        text += words;
    text.resize(2000);
    auto screen = std::make_unique<cView>(nullptr);
    cMultilineText* wrapped = makeWrappedText(screen.get(), 300.0f, UInt(_state.range(0)), text);
    wrapped->makeLines();
    cScavenger::freeAll();
    const ULong measured_before = cMultilineText::getMeasureCount();
    for (auto _ : _state)
    {
        wrapped->makeLines();
        // The replaced lines go at the end of the step, as in the game.
        cScavenger::freeAll();
    }
    _state.counters["candidates_per_rebuild"] =
        Float(cMultilineText::getMeasureCount() - measured_before) / Float(_state.iterations());
    _state.counters["lines"] = Float(wrapped->getLines().size());
    _state.SetLabel(_state.range(0) == 0 ? "style 0" : "style 1");
    screen.reset();
    cScavenger::freeAll();
}
BENCHMARK(BM_WrapText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace
{

// The shatter's node as tests/fixtures/effects/shatter.xml has it ("Bench").
constexpr char kShatterNode[] =
    "<Bench BreakColumns=\"20\" BreakRows=\"20\" Frequency=\"100000\" Gravity=\"400\" "
    "Speed=\"0 -100\" RandAngle=\"30\" RotateSpeed=\"90 180\" LiveTime=\"1 2\" "
    "DisappearanceY=\"100\" LimitByY=\"400\"/>";

void BM_ShatterFrames(benchmark::State& _state)
{
    sContext context;
    auto null_gfx = std::make_unique<Platform::cNullGfx>();
    auto graphics = std::make_unique<cGraphics>(context, new Headless::cHeadlessHost);
    TestSupport::cFixedStepTimer timer(1.0f / 60.0f);
    cXML node(kShatterNode, int(sizeof(kShatterNode) - 1));
    auto picture = std::make_unique<cPicture>(nullptr);
    picture->setSize(Vector2(400.0f, 400.0f));
    picture->setPosition(Vector2(400.0f, 300.0f));

    long frames = 0;
    long pieces = 0;
    double seconds = 0.0;
    for (auto _ : _state)
    {
        auto* effect = new cBreakingEffect(nullptr, picture.get());
        effect->loadXML(&node);
        effect->getPosition() = picture->getPosition();
        effect->prepareParticles();
        effect->setParticlesNum(effect->getColumns() * effect->getRows());
        effect->setEmitting(true);
        effect->show();
        effect->enable();
        const ViewId id = effect->getId();
        pieces += long(effect->getPieces().size());
        const auto start = std::chrono::steady_clock::now();
        while (UI::allViews().containsId(id))
        {
            UI::runProcessPass();
            cScavenger::freeAll();
            ++frames;
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        seconds += spent.count();
        _state.SetIterationTime(spent.count());
    }
    _state.counters["pieces"] = double(pieces) / double(_state.iterations());
    _state.counters["frames"] = double(frames) / double(_state.iterations());
    _state.counters["us_per_frame"] = frames ? seconds * 1e6 / double(frames) : 0.0;
    _state.counters["budget_us"] = 500.0;
    picture.reset();
    graphics.reset();
}
BENCHMARK(BM_ShatterFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
