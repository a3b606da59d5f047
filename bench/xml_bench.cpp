// Loading screen layouts: the engine's documents against bare expat on the
// same bytes. The figure that matters is the ratio of the two throughputs,
// printed after the runs. Expat alone only scans; the engine also builds the
// node tree, whose cost is mostly the allocation of each element's node and
// entry and of each attribute's entry and value.

#include <expat.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/xml.h"

using namespace Engine;

namespace
{

// A layout in the style of the game's screens: a background, rows of buttons
// with texts, some lists and a few includes of a shared template.
std::string makeLayout(int _index)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Screen" +
                      std::to_string(_index) + " name=\"screen" + std::to_string(_index) +
                      "\" fade=\"0.25\">\n";
    xml +=
        "  <Templates>\n    <Button pos=\"0,0\" size=\"200,48\" normal=\"ui/buttons/normal.png\""
        " over=\"ui/buttons/over.png\" pressed=\"ui/buttons/pressed.png\""
        " sound=\"sounds/click.ogg\">\n      <Text font=\"fonts/main.fnt\" color=\"FFFFFFFF\""
        " align=\"center\"/>\n    </Button>\n  </Templates>\n";
    xml += "  <Background picture=\"ui/screens/back" + std::to_string(_index) +
           ".png\" pos=\"0,0\" size=\"800,600\"/>\n";
    for (int i = 0; i < 30 + _index % 10; ++i)
    {
        const std::string n = std::to_string(i);
        if (i % 5 == 0)
        {
            xml += "  <Button copy=\"Templates/Button\" name=\"copy" + n + "\" pos=\"" +
                   std::to_string(100 + i) + ",200\">\n    <Text>Copied &amp; changed " + n +
                   "</Text>\n  </Button>\n";
            continue;
        }
        xml += "  <Button name=\"button" + n + "\" pos=\"" + std::to_string(300 + i) + "," +
               std::to_string(40 * i) +
               "\" size=\"200,48\" normal=\"ui/buttons/normal.png\" over=\"ui/buttons/over.png\""
               " pressed=\"ui/buttons/pressed.png\" sound=\"sounds/click.ogg\">\n"
               "    <Text font=\"fonts/main.fnt\" color=\"FFFFFFFF\" align=\"center\">Button " +
               n + "</Text>\n    <Tooltip delay=\"0.5\">Press to choose option " + n +
               "</Tooltip>\n  </Button>\n";
    }
    xml += "  <List name=\"levels\" pos=\"40,80\" rows=\"8\">\n";
    for (int i = 0; i < 12; ++i)
        xml += "    <Row level=\"" + std::to_string(i) + "\" stars=\"3\" locked=\"0\"/>\n";
    xml += "  </List>\n</Screen" + std::to_string(_index) + ">\n";
    return xml;
}

const std::vector<std::string>& layouts()
{
    static const std::vector<std::string> s_layouts = []
    {
        std::vector<std::string> out;
        for (int i = 0; i < 24; ++i)
            out.push_back(makeLayout(i));
        return out;
    }();
    return s_layouts;
}

std::size_t totalBytes()
{
    std::size_t total = 0;
    for (const std::string& text : layouts())
        total += text.size();
    return total;
}

// Loaded documents stay cached in the game, so only loading is timed; the
// documents of a pass are freed with the clock stopped.
void BM_EngineDocuments(benchmark::State& _state)
{
    std::vector<std::unique_ptr<cXML>> loaded;
    loaded.reserve(layouts().size());
    for (auto _ : _state)
    {
        for (const std::string& text : layouts())
            loaded.push_back(std::make_unique<cXML>(text.data(), int(text.size())));
        _state.PauseTiming();
        loaded.clear();
        _state.ResumeTiming();
    }
    _state.SetBytesProcessed(std::int64_t(_state.iterations()) * std::int64_t(totalBytes()));
}
BENCHMARK(BM_EngineDocuments);

// Expat with no handlers: the parser's own scanning of the same bytes.
void BM_BareExpat(benchmark::State& _state)
{
    for (auto _ : _state)
    {
        for (const std::string& text : layouts())
        {
            XML_Parser parser = XML_ParserCreate(nullptr);
            benchmark::DoNotOptimize(XML_Parse(parser, text.data(), int(text.size()), XML_TRUE));
            XML_ParserFree(parser);
        }
    }
    _state.SetBytesProcessed(std::int64_t(_state.iterations()) * std::int64_t(totalBytes()));
}
BENCHMARK(BM_BareExpat);

// Keeps each run's bytes per second to print the ratio at the end.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& _runs) override
    {
        for (const Run& run : _runs)
        {
            auto found = run.counters.find("bytes_per_second");
            if (found != run.counters.end())
                m_throughput[run.benchmark_name()] = found->second.value;
        }
        ConsoleReporter::ReportRuns(_runs);
    }
    double throughput(const std::string& _name) const
    {
        auto found = m_throughput.find(_name);
        return found == m_throughput.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_throughput;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    cRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.throughput("BM_EngineDocuments");
    const double bare = reporter.throughput("BM_BareExpat");
    if (engine > 0 && bare > 0)
        std::printf("engine / bare expat throughput: %.2f (goal >= 0.80), %zu layouts, %zu bytes\n",
                    engine / bare, layouts().size(), totalBytes());
    benchmark::Shutdown();
    return 0;
}
