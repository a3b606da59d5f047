#pragma once
// The views of a layout document as the check reads them: every element in
// the tree with its path of element names, its own position and size (when
// it gives them) and whether an element above it gives a position, which
// makes its own an offset the widget adds to that one.

#include <string>
#include <vector>

#include "base/types.h"
#include "files/xml.h"

namespace LayoutCheck
{

using namespace Engine;

struct sViewNode
{
    iXML* xml = nullptr;
    // "YesButton/Text": the element names below the root, "" for the root.
    std::string path;
    std::string name;
    // Index of the parent in the walk, -1 for the root.
    Int parent = -1;
    Bool has_position = false;
    Bool has_size = false;
    Vector2 position;
    Vector2 size;
    // An element above gives a position.
    Bool nested = false;
    // A text view: it names a font.
    Bool is_text = false;
};

// Every element of the document, parents before their children.
std::vector<sViewNode> walkLayout(iXML* _root, const std::string& _root_name);

// Every XML file under the data folder that holds a view (an element with a
// position or a font), relative to it, sorted.
std::vector<std::string> layoutFiles(const std::string& _data_folder);

// "x y" as a vector; false when the text holds no two numbers.
Bool parseVector(const WString& _text, Vector2& _out);

}  // namespace LayoutCheck
