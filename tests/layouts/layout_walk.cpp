/*
 * Flattens a layout's XML tree into a list of views and finds the files that hold such views. The
 * file search only scans raw bytes, while the walk takes an already loaded root and recurses depth
 * first, linking each view to its parent by index. Position and size attributes go through one
 * parser, whose result also tells whether the attribute counts as given.
 */
#include "layout_walk.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace LayoutCheck
{

// On failure _out keeps its old value; text after the second number is ignored.
Bool parseVector(const WString& _text, Vector2& _out)
{
    std::istringstream in(std::string(_text.toString().c_str()));
    Float x = 0.0f;
    Float y = 0.0f;
    if (!(in >> x >> y))
        return false;
    _out = Vector2(x, y);
    return true;
}

namespace
{

void walk(iXML* _node, const std::string& _name, const std::string& _path, Int _parent,
          Bool _nested, std::vector<sViewNode>& _out)
{
    sViewNode view;
    view.xml = _node;
    view.name = _name;
    view.path = _parent < 0 ? std::string() : _path.empty() ? _name : _path + "/" + _name;
    view.parent = _parent;
    view.nested = _nested;
    view.has_position = parseVector((*_node)[u"position"], view.position);
    view.has_size = parseVector((*_node)[u"size"], view.size);
    view.is_text = !(*_node)[u"Font"].empty();
    const Int index = Int(_out.size());
    _out.push_back(view);
    // The view's own position counts only for its descendants, so view.nested was stored before
    // this.
    const Bool nested = _nested || view.has_position;
    // Siblings of one name are told apart by their place among them: "Tab[2]".
    String previous;
    Int same = 0;
    for (UInt i = 0; i < _node->getChildCount(); ++i)
    {
        iXML* child = nullptr;
        String name;
        if (!_node->get(i, child, &name))
            continue;
        // The count restarts when the name changes: three Tabs in a row become "Tab", "Tab[1]",
        // "Tab[2]".
        same = name == previous ? same + 1 : 0;
        previous = name;
        std::string shown(name.c_str());
        if (same > 0)
            shown += "[" + std::to_string(same) + "]";
        // The path passed here refers into _out, and the callee's push_back may reallocate it, so
        // walk must not read _path after that.
        walk(child, shown, _out[std::size_t(index)].path, index, nested, _out);
    }
}

}  // namespace

std::vector<sViewNode> walkLayout(iXML* _root, const std::string& _root_name)
{
    std::vector<sViewNode> views;
    walk(_root, _root_name, std::string(), -1, false, views);
    return views;
}

std::vector<std::string> layoutFiles(const std::string& _data_folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(_data_folder))
    {
        if (entry.path().extension() != ".xml")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // The leading space keeps longer attribute names that merely end in "position" or "Font"
        // from matching.
        if (bytes.find(" position=\"") != std::string::npos ||
            bytes.find(" Font=\"") != std::string::npos)
            files.push_back(fs::relative(entry.path(), _data_folder).generic_string());
    }
    // Directory iteration has no specified order; sorting makes the list repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace LayoutCheck
