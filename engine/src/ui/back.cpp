/*
 * Builds a view's decoration from sections of its layout element and can take it down again.
 * loadXML loads the view itself and passes the same element to loadBack, which makes one child
 * view per section entry and records it in m_back_views. clear uses that record to discard just
 * those views.
 */
#include "ui/back.h"

#include <vector>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "ui/picture.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"

namespace Engine
{

namespace
{

// Calls _make with every child element of the section, in order; nothing
// when the element has no such section.
template <class tMake>
void forEachSectionChild(iXML* _xml_doc, const char* _section, tMake _make)
{
    // The element itself must not be null; loadBack tests that before calling.
    iXML* section = nullptr;
    if (!_xml_doc->get(_section, section) || !section)
        return;
    const UInt count = section->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXML* child = nullptr;
        if (section->get(i, child) && child)
            _make(child);
    }
}

}  // namespace

cBack::cBack(cView* _parent) : cView(_parent) {}

cBack::~cBack() noexcept(false)
{
    // Empties the record only; the views belong to the tree and are not deleted here.
    m_back_views.clear();
}

void cBack::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cView::loadXML(_xml_doc);
    loadBack(_xml_doc);
    GUARD_END("cBack::loadXML")
}

void cBack::loadBack(iXML* _xml_doc)
{
    // Adds to the views already recorded, so a second load without clear leaves both sets in
    // place.
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    forEachSectionChild(_xml_doc, "Background",
                        [this](iXML* _child)
                        {
                            auto* picture = new cPicture(this);
                            picture->loadXML(_child);
                            m_back_views.insert(picture);
                        });
    forEachSectionChild(_xml_doc, "BackPyro",
                        [this](iXML* _child)
                        {
                            auto* effect = new cPyroEffect(this, String());
                            effect->loadXML(_child);
                            effect->start(false, 0.0f, nullptr, nullptr);
                            m_back_views.insert(effect);
                            Bool use_offset = false;
                            fromString(use_offset, (*_child)[u"UseOffset"]);
                            if (use_offset)
                            {
                                // The position is copied before it is reset, because it becomes
                                // the offset: an effect loaded at (30, 40) ends at position (0, 0)
                                // with offset (30, 40).
                                const Vector2 position = effect->getPosition();
                                effect->setPosition(Vector2(0.0f, 0.0f));
                                effect->setOffset(position);
                            }
                        });
    GUARD_END("cBack::loadBack")
}

void cBack::clear()
{
    GUARD_BEGIN
    // Only views still among the children: one destroyed by other means
    // must not be touched. Discarding hides, and a hook may change the set.
    std::vector<cView*> views;
    for (auto it = m_back_views.begin(); it != m_back_views.end(); ++it)
    {
        // The test goes by the stored id, so a pointer to a destroyed view is never followed.
        if (getChildren().containsId(it.id()))
            views.push_back(*it);
    }
    // Walks the local list, since a hook run by discard may alter m_back_views.
    for (cView* view : views)
        discard(view, KORVANE_WHERE);
    m_back_views.clear();
    GUARD_END("cBack::clear")
}

}  // namespace Engine
