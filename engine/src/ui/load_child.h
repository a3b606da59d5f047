#pragma once
// A view loaded from a named child element of its layout, as most layouts
// are read: an element the layout leaves out keeps the view as it was.

#include "files/xml.h"
#include "ui/view.h"

namespace Engine
{

// Loads _view from the element _name under _xml_doc when there is one;
// whether there was.
inline Bool loadChild(iXML* _xml_doc, const char* _name, cView* _view)
{
    iXML* node = nullptr;
    if (!_xml_doc || !_view || !_xml_doc->get(String(_name), node) || !node)
        return false;
    _view->loadXML(node);
    return true;
}

}  // namespace Engine
