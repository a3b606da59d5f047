#pragma once
// A picture that shows a vertical list of text buttons, a window of
// consecutive items at a time, with an up and a down arrow that move the
// window by one item. Every item is a copy of a hidden prototype item loaded
// from the child "Button", and holds its index in the list as its user data;
// a click on an item tells the select callback that index and the list box.
// The window holds (BottomRight y − TopLeft y) / Interlinear rows, is always
// filled when there are enough items, and is placed in a column centred on
// the list box; the arrows show only where the window can move.
//
// removeItem hands the item to deferred deletion, so a list may remove the
// item whose click is running; the items after it are renumbered.

#include <vector>

#include "ui/picture.h"
#include "ui/text_button.h"

namespace Engine
{

class cListBox;
using fItemSelectCallback = void (*)(UInt _index, cListBox* _list);

class cListBox : public cPicture
{
public:
    using cItem = cTextButtonT<cButton>;

    explicit cListBox(cView* _parent);
    ~cListBox() noexcept(false) override;

    // The picture, "Interlinear", "MaxRows", "TopLeft", "BottomRight", the
    // children "UpButton", "DownButton", "Button" (the prototype item) and
    // "Strings" (Count items named by its attributes str0, str1, ...).
    void loadXML(iXML* _xml_doc) override;

    void addItem(const WString& _text);
    void clear();
    const WString& getItemText(UInt _index) const;
    UInt getItemCount() const { return UInt(m_items.size()); }
    void setSelectCallback(fItemSelectCallback _callback) { m_select = _callback; }
    // The index of the first item with that caption, or −1.
    Int findItem(const WString& _text) const;
    // The first item with that caption; nothing when none has it.
    void removeItem(const WString& _text);
    // An index at or past the end is ignored.
    void removeItem(UInt _index);
    void setFirstLine(UInt _line);
    UInt getFirstLine() const { return m_first_line; }
    // Shows the window of items and the arrows that can move it.
    void updateList();
    // The number of whole rows in the item area (0 or more).
    Int getRowCount() const;

    cItem* getItem(UInt _index) const { return m_items[_index]; }
    cButton* getUpButton() const { return m_up; }
    cButton* getDownButton() const { return m_down; }
    cItem* getPrototype() const { return m_prototype; }

    static void onUp(cButtonPrototype* _button);
    static void onDown(cButtonPrototype* _button);
    static void onItemSelect(cButtonPrototype* _button);

private:
    void appendItem(const WString& _text);
    void dropItem(std::size_t _index);

    std::vector<cItem*> m_items;
    cButton* m_up = nullptr;
    cButton* m_down = nullptr;
    UInt m_max_rows = 10;
    Vector2 m_top_left;
    Vector2 m_bottom_right;
    Float m_interlinear = 50.0f;
    UInt m_first_line = 0;
    cItem* m_prototype = nullptr;
    fItemSelectCallback m_select = nullptr;
};

}  // namespace Engine
