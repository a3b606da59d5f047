// How long the file manager takes to build its index over a data folder of
// 10,000 loose files and two packs of 1,000 members, against the least any
// index needs: a std::filesystem walk of the folder and a minizip listing of
// the packs. The ratio of the two is printed at the end (aim: 1.5 or less).
// The data set is generated in a temporary folder when the program starts.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unzip.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "files/file_manager.h"
#include "platform/system/context.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace
{

// Both benchmarks read the same tree, so these sizes cancel out of the ratio only in so far as
// each side scales alike with them.
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kPacks = 2;
constexpr int kMembersPerPack = 1000;

// Owns the generated folder: the constructor fills it and the destructor deletes it, so the paths
// hold only while the object lives.
struct sDataSet
{
    std::string root;
    std::string exe;
    std::string data;

    sDataSet()
    {
        // mkdtemp overwrites the six X characters in place, hence a writable string rather than a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "korvane-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        exe = root + "/exe/";
        data = exe + "Data/";
        ::setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);

        for (int folder = 0; folder < kFolders; ++folder)
        {
            const std::string dir = data + "Folder" + std::to_string(folder) + "/";
            fs::create_directories(dir);
            for (int file = 0; file < kFilesPerFolder; ++file)
                std::ofstream(dir + "File" + std::to_string(file) + ".xml") << "<a/>";
        }
        // The folder has to come first, since an ofstream creates a file but no missing
        // directories.
        fs::create_directories(data + "sys");
        std::ofstream(data + "sys/constants.xml")
            << "<constants><game app_directory=\"Korvane Bench\"/></constants>";

        for (int pack = 0; pack < kPacks; ++pack)
        {
            zipFile zip = zipOpen((data + "pack" + std::to_string(pack) + ".pack").c_str(), 0);
            for (int member = 0; member < kMembersPerPack; ++member)
            {
                const std::string name =
                    "Packed" + std::to_string(pack) + "/Member" + std::to_string(member) + ".xml";
                zip_fileinfo info = {};
                zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION);
                // 9 is the length of "<member/>" without its terminating zero.
                zipWriteInFileInZip(zip, "<member/>", 9);
                zipCloseFileInZip(zip);
            }
            // Closing writes the central directory, which the listing in BM_BareWalkAndListing
            // steps through.
            zipClose(zip, nullptr);
        }
    }
    ~sDataSet()
    {
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// Built on the first call and destroyed at normal program exit; later calls return the same set.
sDataSet& dataSet()
{
    static sDataSet s_data_set;
    return s_data_set;
}

void BM_BuildIndex(benchmark::State& _state)
{
    sDataSet& set = dataSet();
    sContext context;
    // Borrows the string's buffer, which stays valid because the set is static and its path is not
    // changed after construction.
    context.dataDir = set.data.c_str();
    for (auto _ : _state)
    {
        // Constructed and destroyed inside the loop, so each iteration pays for a fresh manager,
        // its teardown included.
        cFileManager files(context, fromUTF8(set.exe), "pack", {});
        benchmark::DoNotOptimize(files.isExist("folder7/file7.xml"));
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

void BM_BareWalkAndListing(benchmark::State& _state)
{
    sDataSet& set = dataSet();
    for (auto _ : _state)
    {
        std::size_t count = 0;
        // Adds 1 for a regular file and 0 for a directory: 10,000 loose files, constants.xml and
        // the 2 packs give 10,003, and the members below bring it to 12,003.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(set.data))
            count += entry.is_regular_file();
        for (int pack = 0; pack < kPacks; ++pack)
        {
            unzFile zip = unzOpen((set.data + "pack" + std::to_string(pack) + ".pack").c_str());
            char name[256];
            unz_file_info info;
            for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip))
            {
                // The longest name, such as "Packed1/Member999.xml", has 21 characters, well
                // within the buffer.
                unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
                ++count;
            }
            unzClose(zip);
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_BareWalkAndListing)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the closing ratio.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& _runs) override
    {
        ConsoleReporter::ReportRuns(_runs);
        // Runs without iterations are left out; with repetitions, a later run of the same name
        // replaces the earlier time.
        for (const Run& run : _runs)
            if (run.iterations > 0)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto index = m_times.find("BM_BuildIndex");
        const auto bare = m_times.find("BM_BareWalkAndListing");
        // A filter may leave either benchmark out, and then no ratio is printed. Both report in
        // milliseconds, so the units cancel: 30 over 20 prints 1.50.
        if (index != m_times.end() && bare != m_times.end() && bare->second > 0)
            std::printf("index build / bare walk and listing: %.2f (aim: 1.5 or less)\n",
                        index->second / bare->second);
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Generates the files before any benchmark starts, keeping that work out of the timings.
    dataSet();
    cRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
