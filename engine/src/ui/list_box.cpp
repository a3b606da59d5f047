/*
 * Keeps the items in a vector and shows a window of them that starts at m_first_line. Adding,
 * removing, scrolling and loading change the vector or that line and then call updateList, which
 * renumbers the items, corrects the line and sets places and visibility. The static button
 * callbacks get back to the list through the button's parent, so the arrows and items must stay
 * its direct children.
 */
#include "ui/list_box.h"

#include <algorithm>
#include <cstdint>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "ui/scavenger.h"

namespace Engine
{

namespace
{

// The index itself is stored in the pointer's bits; the result is never an address and must not be
// dereferenced. indexOf reverses it.
void* indexData(std::size_t _index)
{
    return reinterpret_cast<void*>(_index);
}

UInt indexOf(cControl* _item)
{
    return UInt(reinterpret_cast<std::uintptr_t>(_item->getUserData()));
}

}  // namespace

cListBox::cListBox(cView* _parent) : cPicture(_parent)
{
    m_items.reserve(20);
    m_up = new cButton(this);
    m_down = new cButton(this);
    m_prototype = new cItem(this);
    m_up->setClickCallback(&cListBox::onUp);
    m_down->setClickCallback(&cListBox::onDown);
    // appendItem sets no callback of its own, so items rely on copying this one from the
    // prototype.
    m_prototype->setClickCallback(&cListBox::onItemSelect);
}

cListBox::~cListBox() noexcept(false) {}

Int cListBox::getRowCount() const
{
    const Float rows = (m_bottom_right.y - m_top_left.y) / m_interlinear;
    // A reversed area, or a zero or odd Interlinear, gives no rows.
    if (!(rows > 0.0f))
        return 0;
    // The fraction is cut: a height of 220 with a step of 50 gives 4 rows. The limit keeps a huge
    // or infinite quotient within what Int can hold.
    return rows < 1e6f ? Int(rows) : 1000000;
}

// Adds the item without laying out the list, so loadXML can add many and call updateList once;
// other callers must do the same afterwards.
void cListBox::appendItem(const WString& _text)
{
    auto* item = new cItem(*m_prototype);
    m_items.push_back(item);
    item->setParent(this);
    // The item is already in the vector, so its index is the size less one.
    item->setUserData(indexData(m_items.size() - 1));
    item->setText(_text);
}

void cListBox::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    fromString(m_interlinear, xml[u"Interlinear"]);
    fromString(m_max_rows, xml[u"MaxRows"]);
    fromString(m_top_left, xml[u"TopLeft"]);
    fromString(m_bottom_right, xml[u"BottomRight"]);
    iXML* node = nullptr;
    if (xml.get("UpButton", node) && node)
        m_up->loadXML(node);
    node = nullptr;
    if (xml.get("DownButton", node) && node)
        m_down->loadXML(node);
    node = nullptr;
    if (xml.get("Button", node) && node)
    {
        m_prototype->loadXML(node);
        // The prototype is not in m_items, so updateList never shows it again.
        m_prototype->hide();
    }
    node = nullptr;
    if (xml.get("Strings", node) && node)
    {
        UInt count = 0;
        // Without a Count the value stays 0 and no item is added.
        fromString(count, (*node)[u"Count"]);
        // The layout's items follow those the list already has.
        for (UInt i = 0; i < count; ++i)
            appendItem((*node)[toWString(String("str") + String(Int(i)))]);
    }
    // Comes last because the layout needs both the area read above and the complete set of items.
    updateList();
    GUARD_END("void cListBox::loadXML(iXML* xml_doc)")
}

void cListBox::addItem(const WString& _text)
{
    GUARD_BEGIN
    appendItem(_text);
    cItem* item = m_items.back();
    // Runs the callback once by hand, as if the pointer had just left the new item. Items from the
    // layout do not get this call.
    if (fButtonCallback unhover = item->getUnhoverCallback())
        unhover(item);
    updateList();
    GUARD_END("void cListBox::addItem(const WString& _text)")
}

void cListBox::clear()
{
    GUARD_BEGIN
    for (cItem* item : m_items)
        discard(item, KORVANE_WHERE);
    m_items.clear();
    updateList();
    GUARD_END("void cListBox::clear()")
}

const WString& cListBox::getItemText(UInt _index) const
{
    // at() throws std::out_of_range for a bad index, whereas getItem does not check.
    return m_items.at(_index)->getText();
}

Int cListBox::findItem(const WString& _text) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->getText() == _text)
            return Int(i);
    return -1;
}

// The index must be valid: both callers check it first.
void cListBox::dropItem(std::size_t _index)
{
    // Deferred: the item may be the one whose click is running.
    discard(m_items[_index], KORVANE_WHERE);
    m_items.erase(m_items.begin() + std::ptrdiff_t(_index));
    updateList();
}

void cListBox::removeItem(const WString& _text)
{
    GUARD_BEGIN
    const Int index = findItem(_text);
    if (index >= 0)
        dropItem(std::size_t(index));
    GUARD_END("void cListBox::removeItem(const WString& _text)")
}

void cListBox::removeItem(UInt _index)
{
    GUARD_BEGIN
    if (_index < m_items.size())
        dropItem(_index);
    GUARD_END("void cListBox::removeItem(UInt _index)")
}

void cListBox::setFirstLine(UInt _line)
{
    GUARD_BEGIN
    m_first_line = _line;
    updateList();
    GUARD_END("void cListBox::setFirstLine(UInt _line)")
}

void cListBox::updateList()
{
    GUARD_BEGIN
    if (m_items.empty())
    {
        m_up->hide();
        m_down->hide();
        return;
    }
    const Int rows = getRowCount();
    const Int n = Int(m_items.size());
    // Every item answers with its place in the list.
    for (Int i = 0; i < n; ++i)
        m_items[std::size_t(i)]->setUserData(indexData(std::size_t(i)));
    Int first = std::min(Int(m_first_line), n - 1);
    // Pulls the window back so that no row stays empty while items remain above. With 10 items, 4
    // rows and a first line of 9, it becomes 6; with 3 items and 5 rows, it is 0.
    if (n - first < rows)
        first = std::max(n - rows, 0);
    m_first_line = UInt(first);
    const Int last = std::min(first + rows, n);
    const Float h = m_bottom_right.y - m_top_left.y;
    // Only the height of the area counts here, not where its corners lie. At y 300 with height 200
    // and step 50, the rows are centred at 225, 275, 325 and 375.
    Vector2 place(m_position.x, m_position.y - h / 2.0f + m_interlinear / 2.0f);
    for (Int i = 0; i < n; ++i)
    {
        cItem* item = m_items[std::size_t(i)];
        if (i < first || i >= last)
        {
            item->hide();
            continue;
        }
        item->show();
        item->enable();
        item->setPosition(place);
        place.y += m_interlinear;
    }
    // With 10 items and 4 rows, a first line of 6 ends at the last item: the down arrow hides and
    // the up arrow shows.
    m_down->setVisible(last != n);
    m_up->setVisible(first != 0);
    GUARD_END("void cListBox::updateList()")
}

void cListBox::onUp(cButtonPrototype* _button)
{
    GUARD_BEGIN
    auto* list = static_cast<cListBox*>(_button->getParent());
    // The line is unsigned, so going below 0 would wrap to a huge value.
    if (list->m_first_line > 0)
    {
        --list->m_first_line;
        list->updateList();
    }
    GUARD_END("void cListBox::onUp(cView* _view)")
}

void cListBox::onDown(cButtonPrototype* _button)
{
    GUARD_BEGIN
    auto* list = static_cast<cListBox*>(_button->getParent());
    // Only a loose limit, with 1 added to the line instead of taken from the size. updateList does
    // the rest: with 10 items and 4 rows, a step from 6 to 7 is brought back to 6.
    if (list->m_items.size() > std::size_t(list->m_first_line) + 1)
    {
        ++list->m_first_line;
        list->updateList();
    }
    GUARD_END("void cListBox::onDown(cView* _view)")
}

void cListBox::onItemSelect(cButtonPrototype* _button)
{
    GUARD_BEGIN
    auto* list = static_cast<cListBox*>(_button->getParent());
    // Having no callback is allowed. Nothing touches the button or the list after the call, so the
    // callback may remove items or clear the list.
    if (list->m_select)
        list->m_select(indexOf(_button), list);
    GUARD_END("void cListBox::onItemSelect(cView* _view)")
}

}  // namespace Engine
