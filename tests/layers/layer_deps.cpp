// What the compiler opened against what the include lines bring in; see
// layer_deps.h.

#include "layer_deps.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "layer_check.h"

namespace Layers
{

namespace
{

namespace fs = std::filesystem;

std::string readFile(const fs::path& _file)
{
    std::ifstream in(_file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A shell word in single quotes, for a path that may hold blanks.
std::string quoted(const std::string& _word)
{
    std::string out = "'";
    for (char c : _word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The path of a file the dependency output names, relative to the root of
// the tree, when it is a file of the engine, the game or the program; else
// empty (the system's headers, the build's own generated files).
std::string treePath(const fs::path& _root, const fs::path& _build, const std::string& _written)
{
    fs::path path(_written);
    if (path.is_relative())
        path = _build / path;
    const fs::path relative = path.lexically_normal().lexically_relative(_root.lexically_normal());
    if (relative.empty())
        return {};
    const std::string top = relative.begin()->string();
    if (top != "engine" && top != "game" && top != "app")
        return {};
    return relative.generic_string();
}

// The lines of the files that name the file by its name: where the include
// the reader did not take most likely is.
std::string lineHints(const fs::path& _root, const std::set<std::string>& _files,
                      const std::string& _opened)
{
    const std::string name = fs::path(_opened).filename().string();
    std::string out;
    int found = 0;
    for (const std::string& file : _files)
    {
        std::ifstream in(_root / file);
        std::string text;
        for (int line = 1; std::getline(in, text) && found < 3; ++line)
        {
            if (text.find(name) == std::string::npos)
                continue;
            out += "; it is named at " + file + ":" + std::to_string(line) + ": " + text;
            ++found;
        }
    }
    return out;
}

// The times the files of the tree were last written, each asked for once;
// none for a file that is gone.
class cWriteTimes
{
public:
    explicit cWriteTimes(const fs::path& _root) : m_root(_root) {}

    std::optional<fs::file_time_type> of(const std::string& _file)
    {
        auto found = m_times.find(_file);
        if (found == m_times.end())
        {
            std::error_code error;
            const fs::file_time_type time = fs::last_write_time(m_root / _file, error);
            found = m_times.emplace(_file, error ? std::nullopt : std::optional(time)).first;
        }
        return found->second;
    }

private:
    fs::path m_root;
    std::map<std::string, std::optional<fs::file_time_type>> m_times;
};

bool olderThanItsFiles(const fs::path& _object, cWriteTimes& _times,
                       const std::vector<std::string>& _files)
{
    std::error_code error;
    const fs::file_time_type made = fs::last_write_time(_object, error);
    if (error)
        return true;
    for (const std::string& file : _files)
    {
        const std::optional<fs::file_time_type> changed = _times.of(file);
        if (!changed || *changed > made)
            return true;
    }
    return false;
}

}  // namespace

std::vector<sCompiled> parseNinjaDeps(const std::string& _text)
{
    std::vector<sCompiled> out;
    std::size_t start = 0;
    while (start < _text.size())
    {
        const std::size_t end = std::min(_text.find('\n', start), _text.size());
        const std::string line = _text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        if (line[0] != ' ')
        {
            const std::size_t head = line.rfind(": #deps ");
            if (head != std::string::npos)
                out.push_back({line.substr(0, head), {}});
            continue;
        }
        const std::size_t first = line.find_first_not_of(' ');
        if (!out.empty() && first != std::string::npos)
            out.back().files.push_back(line.substr(first));
    }
    return out;
}

std::vector<sCompiled> parseDepFile(const std::string& _text)
{
    // A backslash before the line's end continues the rule.
    std::string joined;
    for (std::size_t i = 0; i < _text.size(); ++i)
    {
        if (_text[i] == '\\' && i + 1 < _text.size() && _text[i + 1] == '\n')
        {
            joined += ' ';
            ++i;
        }
        else if (_text[i] != '\r')
        {
            joined += _text[i];
        }
    }
    std::vector<sCompiled> out;
    std::size_t start = 0;
    while (start < joined.size())
    {
        const std::size_t end = std::min(joined.find('\n', start), joined.size());
        const std::string line = joined.substr(start, end - start);
        start = end + 1;
        // "target: files"; a path holds no colon followed by a blank.
        std::size_t colon = line.find(": ");
        if (colon == std::string::npos && line.ends_with(':'))
            colon = line.size() - 1;
        if (colon == std::string::npos)
            continue;
        sCompiled rule{line.substr(0, colon), {}};
        // Words end at a blank unless it is escaped; "$$" is a '$'.
        std::string word;
        for (std::size_t i = colon + 1; i <= line.size(); ++i)
        {
            const char c = i < line.size() ? line[i] : ' ';
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == ' ' || line[i + 1] == '#'))
                word += line[++i];
            else if (c == '$' && i + 1 < line.size() && line[i + 1] == '$')
                word += line[++i];
            else if (c != ' ' && c != '\t')
                word += c;
            else if (!word.empty())
                rule.files.push_back(std::exchange(word, {}));
        }
        // The phony rules of -MP name a header and nothing.
        if (!rule.files.empty())
            out.push_back(std::move(rule));
    }
    return out;
}

std::vector<sCompiled> readBuildDeps(const fs::path& _build, const std::string& _ninja,
                                     std::string& _error)
{
    std::error_code error;
    if (fs::exists(_build / ".ninja_deps", error))
    {
        const std::string command =
            quoted(_ninja) + " -C " + quoted(_build.string()) + " -t deps 2>/dev/null";
        std::string text;
        if (!commandOutput(command, text))
        {
            _error = command + " failed";
            return {};
        }
        std::vector<sCompiled> out = parseNinjaDeps(text);
        if (out.empty())
            _error = command + " listed no object";
        return out;
    }
    std::vector<sCompiled> out;
    for (fs::recursive_directory_iterator it(_build, error), end; !error && it != end;
         it.increment(error))
    {
        if (!it->is_regular_file() || it->path().extension() != ".d")
            continue;
        for (sCompiled& rule : parseDepFile(readFile(it->path())))
        {
            // A rule names its object relative to the folder the compiler ran
            // in, which a .d file does not record; the object beside it is the
            // one that matters.
            fs::path object = it->path();
            object.replace_extension();
            rule.object = object.lexically_relative(_build).generic_string();
            out.push_back(std::move(rule));
        }
    }
    if (out.empty())
        _error = "no Ninja deps log and no .d file in " + _build.string();
    return out;
}

std::vector<std::string> depsFaults(const fs::path& _root, const fs::path& _build,
                                    const std::vector<sCompiled>& _compiled)
{
    std::map<std::string, std::vector<std::string>> includes;
    auto includesOf = [&](const std::string& _file) -> const std::vector<std::string>&
    {
        auto found = includes.find(_file);
        if (found == includes.end())
            found = includes.emplace(_file, includedFiles(_root, _file)).first;
        return found->second;
    };

    // The objects name the same headers over and over.
    std::map<std::string, std::string> tree_paths;
    auto treePathOf = [&](const std::string& _written) -> const std::string&
    {
        auto found = tree_paths.find(_written);
        if (found == tree_paths.end())
            found = tree_paths.emplace(_written, treePath(_root, _build, _written)).first;
        return found->second;
    };
    cWriteTimes times(_root);

    std::vector<std::string> faults;
    for (const sCompiled& compiled : _compiled)
    {
        if (compiled.files.empty())
            continue;
        const std::string& source = treePathOf(compiled.files[0]);
        if (source.empty() || rowOf(source).empty())
            continue;
        std::vector<std::string> opened;
        for (const std::string& written : compiled.files)
        {
            const std::string& file = treePathOf(written);
            if (!file.empty())
                opened.push_back(file);
        }
        if (olderThanItsFiles(_build / compiled.object, times, opened))
            continue;

        std::set<std::string> reached = {source};
        std::vector<std::string> todo = {source};
        while (!todo.empty())
        {
            const std::string file = todo.back();
            todo.pop_back();
            for (const std::string& included : includesOf(file))
            {
                if (reached.insert(included).second)
                    todo.push_back(included);
            }
        }
        for (const std::string& file : opened)
        {
            if (reached.count(file))
                continue;
            faults.push_back(source + ": the compiler opened " + file +
                             ", which no include line that the layer check reads brings in "
                             "(object " +
                             compiled.object + ")" + lineHints(_root, reached, file));
        }
    }
    return faults;
}

}  // namespace Layers
