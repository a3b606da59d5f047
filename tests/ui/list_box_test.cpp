// The list box under scripted input, on the game's list item, arrows and font
// as the build renders and bakes them: the window of items and the arrows,
// selecting by click, and removing items, also from inside an item's click.

#include "ui/list_box.h"
#include "widget_test_support.h"

using namespace ui_test;

namespace
{

// Drives real list boxes with scripted clicks and checks which items and arrows show and what the
// select callback reports. A test builds a list from one of two layout elements, moves the cursor
// to an arrow or a row and clicks. The callbacks are plain functions without access to the
// fixture, so they write to one shared log, which the test then takes and compares. Row positions
// are fixed coordinates that must agree with the layout's numbers.
std::vector<std::string>& callLog()
{
    static std::vector<std::string> s_log;
    return s_log;
}

// Looks the text up in the list by the reported index, so an entry such as "3 item3" shows that
// index and list belong together.
void onSelect(UInt _index, cListBox* _list)
{
    callLog().push_back(std::to_string(_index) + " " +
                        std::string(_list->getItemText(_index).toString()));
}

// Removes the clicked item from inside its own click.
void removeSelected(UInt _index, cListBox* _list)
{
    // Logging comes first: after the removal the index names the following item, or none if the
    // last one went.
    onSelect(_index, _list);
    _list->removeItem(_index);
}

using Log = std::vector<std::string>;

// Item i of the window sits at y 225 + 50 i; the arrows above and below.
const Vector2 kUp(400.0f, 180.0f);
const Vector2 kDown(400.0f, 420.0f);

// Counts places in the window, not items: after one scroll down, row(2) is (400, 325) but holds
// item 3.
Vector2 row(int _i)
{
    return Vector2(400.0f, 225.0f + 50.0f * Float(_i));
}

class ListBoxes : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/list_item.png",  "UI/list_item_hover.png", "UI/arrow_up.png",
                "UI/arrow_down.png", "Fonts/main.fnt",         "Fonts/main.png"};
    }
    std::string layout() const override
    {
        const std::string parts =
            "<UpButton Visible=\"1\" Enable=\"1\" Picture=\"UI/arrow_up.png\" position=\"400 180\" "
            "size=\"32 24\"/>"
            "<DownButton Visible=\"1\" Enable=\"1\" Picture=\"UI/arrow_down.png\" "
            "position=\"400 420\" size=\"32 24\"/>"
            "<Button Visible=\"1\" Enable=\"1\" Picture=\"UI/list_item.png\" size=\"200 40\" "
            "texture_hover=\"UI/list_item_hover.png\"><Text Visible=\"1\" Enable=\"1\" "
            "Localized=\"0\" Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\"/></Button>";
        // The height of 200 over a line step of 50 gives four rows. Centred on the list's y of 300
        // they lie at 225, 275, 325 and 375, so a change here must be matched in row() and the
        // arrow positions.
        const std::string list =
            " Visible=\"1\" Enable=\"1\" position=\"400 300\" size=\"220 260\" "
            "TopLeft=\"0 0\" BottomRight=\"0 200\" Interlinear=\"50\"";
        return "<List" + list + ">" + parts + "</List>" + "<Listed" + list + ">" + parts +
               "<Strings Count=\"3\" str0=\"Ann\" str1=\"Bo\" str2=\"Cy\"/></Listed>";
    }
    void SetUp() override
    {
        WidgetWorld::SetUp();
        // The log is static and outlives the fixture, so entries left by an earlier test would
        // show up in this one.
        callLog().clear();
    }
    // Swapping with an empty vector returns the entries and clears the log in one go, so the next
    // call sees only later clicks.
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> taken;
        taken.swap(callLog());
        return taken;
    }
    // The caller deletes the list. "Listed" brings three items from its Strings node; they exist
    // before the callback is set, yet still report to it.
    cListBox* makeList(int _items, const char* _element = "List")
    {
        auto* list = new cListBox(nullptr);
        list->loadXML(element(_element));
        list->setSelectCallback(&onSelect);
        for (int i = 0; i < _items; ++i)
            list->addItem(toWString(String("item") + String(i)));
        return list;
    }
    // The indices of the items shown, and whether each arrow shows.
    static std::string window(cListBox* _list)
    {
        std::string shown;
        for (UInt i = 0; i < _list->getItemCount(); ++i)
            if (_list->getItem(i)->isAbsoluteVisible())
                shown += std::to_string(i);
        return shown + (_list->getUpButton()->isVisible() ? " up" : "") +
               (_list->getDownButton()->isVisible() ? " down" : "");
    }
};

TEST_F(ListBoxes, TheWindowAndTheArrowsFollowTheItems)
{
    cListBox* list = makeList(0);
    EXPECT_FALSE(list->getPrototype()->isVisible()) << "the prototype is hidden";
    EXPECT_EQ(window(list), "") << "empty: no item, no arrow";
    delete list;

    list = makeList(10);
    EXPECT_EQ(list->getRowCount(), 4);
    EXPECT_EQ(window(list), "0123 down");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->getItem(UInt(i))->getPosition(), row(i)) << i;
    moveTo(kDown);
    // Ten items less four rows leaves six scroll steps to the last window.
    for (int i = 0; i < 6; ++i)
        click();
    EXPECT_EQ(window(list), "6789 up");
    click();
    EXPECT_EQ(window(list), "6789 up") << "a hidden arrow takes no click";
    EXPECT_EQ(list->getItem(6)->getPosition(), row(0));
    moveTo(kUp);
    click();
    EXPECT_EQ(window(list), "5678 up down");

    // Beyond the last item: the last full window.
    list->setFirstLine(40);
    EXPECT_EQ(window(list), "6789 up");
    delete list;

    list = makeList(3);
    EXPECT_EQ(window(list), "012");
    delete list;
}

TEST_F(ListBoxes, AClickOnAnItemReportsItsIndexAndTheList)
{
    cListBox* list = makeList(10);
    moveTo(kDown);
    click();
    takeLog();
    moveTo(row(2));
    click();
    EXPECT_EQ(takeLog(), Log{"3 item3"}) << "list position 2 of the window from 1";
    delete list;

    list = makeList(0, "Listed");
    EXPECT_EQ(list->getItemCount(), 3u);
    moveTo(row(2));
    click();
    EXPECT_EQ(takeLog(), Log{"2 Cy"});
    EXPECT_EQ(list->findItem(u"Bo"), 1);
    EXPECT_EQ(list->findItem(u"Dee"), -1);

    // clear, then three new items numbered from 0.
    list->clear();
    for (const char16_t* name : {u"x", u"y", u"z"})
        list->addItem(name);
    for (UInt i = 0; i < 3; ++i)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(list->getItem(i)->getUserData()), i);
    delete list;
}

TEST_F(ListBoxes, AnItemRemovedInItsOwnClickGoesSafely)
{
    cListBox* list = makeList(0);
    for (const char16_t* name : {u"a", u"b", u"c"})
        list->addItem(name);
    // The id is kept instead of the pointer, because the item is gone by the time of the check.
    const ViewId a = list->getItem(0)->getId();
    list->setSelectCallback(&removeSelected);
    moveTo(row(0));
    click();
    EXPECT_EQ(takeLog(), Log{"0 a"});
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_FALSE(UI::allViews().containsId(a)) << "deleted at the end of the step";

    // The rest are renumbered: c, now second, answers 1.
    list->setSelectCallback(&onSelect);
    EXPECT_EQ(window(list), "01");
    moveTo(row(1));
    click();
    EXPECT_EQ(takeLog(), Log{"1 c"});

    // By text: the item leaves the list and takes no more clicks.
    cListBox::cItem* b = list->getItem(0);
    list->removeItem(WString(u"b"));
    // Reads b before another click runs the step that would delete it.
    EXPECT_FALSE(b->isAbsoluteVisible());
    moveTo(row(0));
    click();
    EXPECT_EQ(takeLog(), Log{"0 c"}) << "c moved up into b's place";
    list->removeItem(WString(u"nobody"));
    // The unsigned suffix selects removal by index; like the unknown text, an index past the end
    // leaves the one item alone.
    list->removeItem(7u);
    EXPECT_EQ(list->getItemCount(), 1u);
    delete list;
}

}  // namespace
