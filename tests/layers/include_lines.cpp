// The preprocessor's view of a source's includes; see include_lines.h.

#include "include_lines.h"

#include <cctype>
#include <regex>
#include <string_view>

namespace Layers
{

namespace
{

// The text after the preprocessor's first three phases that matter here:
// every character with the line of the file it came from.
struct sSpliced
{
    std::string text;
    std::vector<int> lines;

    void add(char _c, int _line)
    {
        text += _c;
        lines.push_back(_line);
    }
};

bool isIdentifierChar(char _c)
{
    return std::isalnum(static_cast<unsigned char>(_c)) || _c == '_';
}

// Backslash-newline splices removed; each character keeps its line.
sSpliced splice(const std::string& _source)
{
    sSpliced out;
    out.text.reserve(_source.size());
    out.lines.reserve(_source.size());
    int line = 1;
    for (std::size_t i = 0; i < _source.size(); ++i)
    {
        const char c = _source[i];
        if (c == '\\')
        {
            std::size_t next = i + 1;
            if (next < _source.size() && _source[next] == '\r')
                ++next;
            if (next < _source.size() && _source[next] == '\n')
            {
                ++line;
                i = next;
                continue;
            }
        }
        out.add(c, line);
        if (c == '\n')
            ++line;
    }
    return out;
}

// Comments made blanks and literals made empty, so that neither hides nor
// fakes a directive. A comment over several lines keeps its line breaks: a
// directive cut by one reads as one that names no file, which is a fault.
sSpliced blank(const sSpliced& _in)
{
    const std::string& s = _in.text;
    sSpliced out;
    out.text.reserve(s.size());
    out.lines.reserve(s.size());
    std::size_t i = 0;
    auto copy = [&](std::size_t _at) { out.add(s[_at], _in.lines[_at]); };
    while (i < s.size())
    {
        const char c = s[i];
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/')
        {
            while (i < s.size() && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*')
        {
            out.add(' ', _in.lines[i]);
            i += 2;
            while (i < s.size() && !(s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/'))
            {
                if (s[i] == '\n')
                    copy(i);
                ++i;
            }
            i += 2;
            continue;
        }
        if (isIdentifierChar(c))
        {
            // A whole identifier or number, so that a digit separator
            // (1'000) or a literal's prefix is not read as a quote.
            const std::size_t start = i;
            const bool number = std::isdigit(static_cast<unsigned char>(c));
            while (i < s.size() && (isIdentifierChar(s[i]) || (number && s[i] == '\'')))
                ++i;
            const std::string_view word(s.data() + start, i - start);
            for (std::size_t k = start; k < i; ++k)
                copy(k);
            if (i < s.size() && s[i] == '"' && word.ends_with('R') &&
                (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR"))
            {
                // A raw string: R"delimiter( ... )delimiter".
                const std::size_t open = s.find('(', i);
                if (open == std::string::npos)
                    break;
                const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
                const std::size_t end = s.find(close, open);
                copy(i);
                for (std::size_t k = i; k < std::min(end, s.size()); ++k)
                {
                    if (s[k] == '\n')
                        copy(k);
                }
                if (end == std::string::npos)
                    break;
                i = end + close.size();
                out.add('"', _in.lines[i - 1]);
            }
            continue;
        }
        if (c == '"' || c == '\'')
        {
            // Kept whole: the name of an include is a string to this reader.
            copy(i);
            ++i;
            while (i < s.size() && s[i] != c && s[i] != '\n')
            {
                if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] != '\n')
                    copy(i++);
                copy(i++);
            }
            if (i < s.size() && s[i] == c)
                copy(i++);
            continue;
        }
        copy(i);
        ++i;
    }
    return out;
}

std::string trimmed(std::string_view _text)
{
    const std::size_t first = _text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = _text.find_last_not_of(" \t\r");
    return std::string(_text.substr(first, last - first + 1));
}

// The lines of the file, as written, for the faults' text.
std::vector<std::string> physicalLines(const std::string& _source)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= _source.size())
    {
        const std::size_t end = std::min(_source.find('\n', start), _source.size());
        out.push_back(trimmed(std::string_view(_source).substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

}  // namespace

std::vector<sIncludeLine> includeLines(const std::string& _source)
{
    static const std::regex directive(
        R"re(^[ \t\f\v\r]*(?:#|%:)[ \t\f\v\r]*(include\w*|import\w*))re");
    static const std::regex name(R"re(^[ \t\f\v\r]*(?:<([^>\n]*)>|"([^"\n]*)")[ \t\f\v\r]*$)re");
    const sSpliced text = blank(splice(_source));
    const std::vector<std::string> physical = physicalLines(_source);
    std::vector<sIncludeLine> out;
    std::size_t start = 0;
    while (start < text.text.size())
    {
        const std::size_t end = std::min(text.text.find('\n', start), text.text.size());
        const std::string logical = text.text.substr(start, end - start);
        std::smatch m;
        if (logical.find_first_of("#%") != std::string::npos &&
            std::regex_search(logical, m, directive))
        {
            sIncludeLine include;
            // The line of the '#', where a directive split over lines begins.
            const std::size_t hash = logical.find_first_of("#%");
            include.line = text.lines[start + hash];
            include.text = physical[static_cast<std::size_t>(include.line - 1)];
            const std::string word = m[1].str();
            const std::string rest = m.suffix().str();
            std::smatch n;
            if ((word == "include" || word == "import") && std::regex_search(rest, n, name))
            {
                include.angled = n[1].matched;
                include.path = include.angled ? n[1].str() : n[2].str();
                include.readable = true;
            }
            out.push_back(include);
        }
        start = end + 1;
    }
    return out;
}

}  // namespace Layers
