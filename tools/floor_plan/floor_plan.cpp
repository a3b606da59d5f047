// Writes the level document with its floor cells: the cells come from a text
// floor plan, everything else from the level document's source, whose Cells
// element (when it has one) is replaced and which otherwise gets one before
// its closing root tag.
//
//   floor_plan <floor plan> <level document source> <output>
//
// The floor plan is one text line per row of cells, top row first; the n-th
// character of a row is the cell in column n:
//   .  a floor cell
//   #  no floor (a wall, the street, the space above the café)
//   d  a doorway cell: walkable, with the context 1 that the walkers read
//   h  a floor cell that staff do not see (Visible 0)
//   w  a floor cell against the wall, with the context 3: a staff member put
//      down there goes to the staff cell of the unit "Walls"
// Lines starting with ';' are comments; empty lines are not allowed inside
// the plan, so that the row numbers stay where they are read. Any other
// character stops the build with its line and column.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tool_arguments/help_request.h"

namespace
{

struct sPlanCell
{
    int x = 0;
    int y = 0;
    bool visible = true;
    int context = 0;
};

bool readText(const std::string& _path, std::string& _text)
{
    std::ifstream in(_path, std::ios::binary);
    if (!in)
        return false;
    _text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The cells of the plan, row by row; false with _error on a bad plan.
bool readPlan(const std::string& _path, const std::string& _text, std::vector<sPlanCell>& _cells,
              std::string& _error)
{
    std::istringstream in(_text);
    std::string line;
    int line_number = 0;
    int row = 0;
    bool ended = false;
    while (std::getline(in, line))
    {
        ++line_number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == ';')
            continue;
        if (line.empty())
        {
            ended = true;
            continue;
        }
        if (ended)
        {
            _error = _path + ":" + std::to_string(line_number) +
                     ": a row after an empty line (empty lines are not allowed inside the plan)";
            return false;
        }
        for (std::size_t column = 0; column < line.size(); ++column)
        {
            sPlanCell cell;
            cell.x = int(column);
            cell.y = row;
            switch (line[column])
            {
                case '#':
                    continue;
                case '.':
                    break;
                case 'd':
                    cell.context = 1;
                    break;
                case 'h':
                    cell.visible = false;
                    break;
                case 'w':
                    cell.context = 3;
                    break;
                default:
                    _error = _path + ":" + std::to_string(line_number) + ":" +
                             std::to_string(column + 1) + ": unknown cell '" +
                             std::string(1, line[column]) + "' (expected . # d h w)";
                    return false;
            }
            _cells.push_back(cell);
        }
        ++row;
    }
    if (_cells.empty())
    {
        _error = _path + ": the plan has no floor cell";
        return false;
    }
    return true;
}

std::string cellsElement(const std::vector<sPlanCell>& _cells)
{
    std::string out = "<Cells>\n";
    for (const sPlanCell& cell : _cells)
    {
        out += "    <Cell Pos=\"" + std::to_string(cell.x) + ";" + std::to_string(cell.y) + "\"";
        if (!cell.visible)
            out += " Visible=\"0\"";
        if (cell.context != 0)
            out += " Context=\"" + std::to_string(cell.context) + "\"";
        out += "/>\n";
    }
    out += "  </Cells>";
    return out;
}

// The source with its Cells element replaced, or with one added before the
// closing root tag; false with _error when neither place is found.
bool splice(const std::string& _path, const std::string& _source, const std::string& _cells,
            std::string& _out, std::string& _error)
{
    if (_source.size() >= 2 && (static_cast<unsigned char>(_source[0]) == 0xFF ||
                                static_cast<unsigned char>(_source[0]) == 0xFE))
    {
        _error = _path + ": only UTF-8 sources are spliced";
        return false;
    }
    // The root's own Cells child: units carry Cells elements of their own
    // deeper down, which stay as they are.
    std::size_t begin = std::string::npos;
    int depth = 0;
    for (std::size_t at = _source.find('<'); at != std::string::npos;
         at = _source.find('<', at + 1))
    {
        if (_source.compare(at, 4, "<!--") == 0)
        {
            at = _source.find("-->", at);
            if (at == std::string::npos)
                break;
            continue;
        }
        if (_source.compare(at, 2, "<?") == 0 || _source.compare(at, 2, "<!") == 0)
            continue;
        if (_source.compare(at, 2, "</") == 0)
        {
            --depth;
            continue;
        }
        // A name that goes on ("CellsExtra") is another element; a source
        // that ends right after the name has a Cells tag cut off.
        if (depth == 1 && _source.compare(at, 6, "<Cells") == 0)
        {
            const char next = at + 6 < _source.size() ? _source[at + 6] : '>';
            if (next == '>' || next == '/' || next == ' ' || next == '\t' || next == '\n' ||
                next == '\r')
            {
                begin = at;
                break;
            }
        }
        const std::size_t close = _source.find('>', at);
        if (close == std::string::npos)
            break;
        if (_source[close - 1] != '/')
            ++depth;
    }
    if (begin != std::string::npos)
    {
        const std::size_t tag_end = _source.find('>', begin);
        if (tag_end == std::string::npos)
        {
            _error = _path + ": the Cells tag is not closed";
            return false;
        }
        std::size_t end = tag_end + 1;
        if (_source[tag_end - 1] != '/')
        {
            const std::size_t closing = _source.find("</Cells>", tag_end);
            if (closing == std::string::npos)
            {
                _error = _path + ": the Cells element has no </Cells>";
                return false;
            }
            end = closing + 8;
        }
        _out = _source.substr(0, begin) + _cells + _source.substr(end);
        return true;
    }
    const std::size_t closing_root = _source.rfind("</");
    if (closing_root == std::string::npos)
    {
        _error = _path + ": no closing root tag to put the Cells element before";
        return false;
    }
    _out = _source.substr(0, closing_root) + "  " + _cells + "\n" + _source.substr(closing_root);
    return true;
}

}  // namespace

int main(int _argc, char** _argv)
{
    static const char* const kUsage =
        "usage: floor_plan <floor plan> <level document source> <output>\n";
    if (Tools::answerHelpRequest(_argc, _argv, kUsage))
        return 0;
    if (_argc != 4)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string plan_path = _argv[1];
    const std::string source_path = _argv[2];
    const std::string out_path = _argv[3];
    std::string plan;
    std::string source;
    if (!readText(plan_path, plan))
    {
        std::fprintf(stderr, "floor_plan: cannot read %s\n", plan_path.c_str());
        return 1;
    }
    if (!readText(source_path, source))
    {
        std::fprintf(stderr, "floor_plan: cannot read %s\n", source_path.c_str());
        return 1;
    }
    std::vector<sPlanCell> cells;
    std::string error;
    std::string out;
    if (!readPlan(plan_path, plan, cells, error) ||
        !splice(source_path, source, cellsElement(cells), out, error))
    {
        std::fprintf(stderr, "floor_plan: %s\n", error.c_str());
        return 1;
    }
    std::ofstream file(out_path, std::ios::binary | std::ios::trunc);
    file << out;
    file.close();
    if (!file)
    {
        std::fprintf(stderr, "floor_plan: cannot write %s\n", out_path.c_str());
        std::remove(out_path.c_str());
        return 1;
    }
    return 0;
}
