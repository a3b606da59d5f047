/*
 * Shows a column of recipe rows in a frame whose size follows their number, and takes itself down
 * again when closed. createItems adds one copied row per call and leaves it unfilled;
 * updatePageLayout must follow once all rows are in, since it computes the frame, fills the rows
 * and starts the fade-in. The layout's resting positions, stored by loadXML, are the base for that
 * arithmetic. OK and both keys reach onOkButton through one static handler, and onAlphaHide then
 * destroys the rows and notifies the owner.
 */
#include "hud/recipes_dlg_for_unit.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "files/xml.h"
#include "hud/balance_panel.h"
#include "hud/recipe_item.h"
#include "input/i_input.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/load_child.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{

constexpr eControl kEscapeKey = 1;
constexpr eControl kEnterKey = 28;

}  // namespace

std::span<const sButtonRow<cRecipesDlgForUnit>> cRecipesDlgForUnit::buttonRows()
{
    // Static because the returned span only points at the array; a plain local would be gone once
    // the function returns.
    static const sButtonRow<cRecipesDlgForUnit> rows[] = {
        {"OkButton", &cRecipesDlgForUnit::m_ok_button, &cRecipesDlgForUnit::s_onOkButton},
    };
    return rows;
}

cRecipesDlgForUnit::cRecipesDlgForUnit(cBalancePanel* _owner)
    : cAlphaBack(nullptr), m_owner(_owner)
{
    GUARD_BEGIN
    makeButtons(*this);
    // The children have to exist before loadXML runs below: it hides the prototype and reads
    // positions from the button and pictures without testing them for null.
    m_recipe_item_proto = new cRecipeItem(this);
    m_page_title = new cTextLine(this);
    m_picture_back = new cPicture(this);
    m_picture_top = new cPicture(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML(String("UI/RecipesUnitUpgraded.xml")));
    loadXML(layout.get());
    GUARD_END("cRecipesDlgForUnit::cRecipesDlgForUnit( cBalancePanel* owner )")
}

cRecipesDlgForUnit::~cRecipesDlgForUnit() noexcept(false) = default;

void cRecipesDlgForUnit::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAlphaBack::loadXML(_xml_doc);
    loadButtons(*this, _xml_doc);
    connectButtons(*this);
    loadChild(_xml_doc, "PictureTop", m_picture_top);
    loadChild(_xml_doc, "PictureBack", m_picture_back);
    loadChild(_xml_doc, "PageTitle", m_page_title);
    loadChild(_xml_doc, "RecipeItemProto", m_recipe_item_proto);
    m_recipe_item_proto->hide();
    fromString(m_first_item_pos, (*_xml_doc)[u"first_item_pos"]);
    fromString(m_next_item_offset, (*_xml_doc)[u"next_item_offset"]);
    // Read after the children are loaded, so these are the positions of a one-row dialog.
    // updatePageLayout adds its offsets to them.
    m_ok_pos = m_ok_button->getPosition();
    m_top_pos = m_picture_top->getPosition();
    m_back_pos = m_picture_back->getPosition();
    m_back_size = m_picture_back->getSize();
    GUARD_END("void cRecipesDlgForUnit::loadXML( iXML* xml_doc )")
}

void cRecipesDlgForUnit::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    if (iInput* input = getInput())
    {
        // Both keys pass the OK button as the handler's argument, because s_onOkButton finds the
        // dialog through the button's parent.
        input->bind(kEscapeKey, &cRecipesDlgForUnit::s_onOkButton, m_ok_button);
        input->bind(kEnterKey, &cRecipesDlgForUnit::s_onOkButton, m_ok_button);
    }
    GUARD_END("void cRecipesDlgForUnit::enabled()")
}

void cRecipesDlgForUnit::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    if (iInput* input = getInput())
    {
        // Names the same handler and button pair that enabled() bound; change the two together.
        input->unbind(kEscapeKey, ControlHandler{&cRecipesDlgForUnit::s_onOkButton, m_ok_button});
        input->unbind(kEnterKey, ControlHandler{&cRecipesDlgForUnit::s_onOkButton, m_ok_button});
    }
    GUARD_END("void cRecipesDlgForUnit::disabled()")
}

void cRecipesDlgForUnit::onAlphaShow()
{
    cAlphaBack::onAlphaShow();
    // Faded in with its rows laid out: OK stands a row step lower per row.
    writeLogLine(u"game", "Buttons shown: RecipesUnitUpgraded: " + describeButtons(*this));
}

void cRecipesDlgForUnit::createItems(cUnitTypePtr _ut, const cUnitUpgrade* _upgrade, Int _level,
                                     Int /*_unused*/)
{
    GUARD_BEGIN
    auto* row = new cRecipeItem(*m_recipe_item_proto);
    row->setParent(this);
    // The index is the size before push_back, so rows are numbered 0, 1, 2 in the order they are
    // added.
    row->setRecipe(std::move(_ut), _upgrade, _level, Int(m_items.size()));
    m_items.push_back(row);
    GUARD_END("void cRecipesDlgForUnit::createItems(...)")
}

void cRecipesDlgForUnit::updatePageLayout()
{
    GUARD_BEGIN
    const Int count = Int(m_items.size());
    const Float dy = m_next_item_offset.y;
    Vector2 position = m_first_item_pos;
    Vector2 lift(0.0f, 0.0f);
    if (count > 1)
    {
        // Example with a step of 50: three rows give a drop of 100 and no lift, so OK moves down
        // by 100 and the lower picture grows by 100.
        Vector2 drop(0.0f, Float(count - 1) * dy);
        // Beyond four rows the frame grows upwards: the lower part stays.
        if (count > 4)
        {
            // Six rows with a step of 50 give a lift of 100, while the drop is held at three
            // steps, 150. From four rows on, the OK button therefore stays at one height.
            lift = Vector2(0.0f, Float(count - 4) * dy);
            m_picture_top->setPosition(m_top_pos - lift);
            m_page_title->setPosition(m_page_title->getPosition() - lift);
            drop = Vector2(0.0f, 3.0f * dy);
        }
        // The lower part stretches rather than moves: its upper edge stays
        // under the top (lifted with it) and its lower edge goes down with
        // the OK button, so a frame of one row does not reach past the
        // window's top to be long enough for four.
        m_picture_back->setSize(m_back_size + Vector2(0.0f, drop.y + lift.y));
        // A position here is the picture's centre, hence the half. With drop 150 and lift 100 the
        // picture grows by 250 and its centre moves down 25: the upper edge rises by 100 and the
        // lower edge sinks by 150, level with the OK button.
        m_picture_back->setPosition(m_back_pos + (drop - lift) * 0.5f);
        m_ok_button->setPosition(m_ok_pos + drop);
    }
    // The first row stands one step below the column's start.
    for (Int k = -1; k < count; ++k)
    {
        // The pass with k = -1 places nothing and just advances the position. With a start of 100,
        // a step of 50 and six rows, row 0 lands at 100 + 50 - 100 = 50 and row 5 at 300, where
        // the last of four rows would also stand.
        if (k >= 0)
        {
            cRecipeItem* row = m_items[std::size_t(k)];
            row->setPosition(position - lift);
            row->update();
            row->show();
        }
        position += m_next_item_offset;
    }
    alphaShow();
    GUARD_END("void cRecipesDlgForUnit::updatePageLayout()")
}

void cRecipesDlgForUnit::onOkButton()
{
    GUARD_BEGIN
    m_ok_button->setPosition(m_ok_pos);
    m_picture_back->setPosition(m_back_pos);
    m_picture_back->setSize(m_back_size);
    // Starts the closing only; the rows live on until onAlphaHide clears them.
    alphaHide();
    GUARD_END("void cRecipesDlgForUnit::onOkButton()")
}

void cRecipesDlgForUnit::cleanPage()
{
    GUARD_BEGIN
    for (cRecipeItem* row : m_items)
        row->destroyMe();
    // destroyMe has given the rows up for deletion, so the pointers must be dropped here before
    // anything walks the list again.
    m_items.clear();
    GUARD_END("void cRecipesDlgForUnit::cleanPage()")
}

void cRecipesDlgForUnit::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    cleanPage();
    hide();
    disable();
    // Comes last because the owner discards the dialog in response; no member should be touched
    // after this call.
    if (m_owner)
        m_owner->onNewRecipesAvailablePanelClosed();
    GUARD_END("void cRecipesDlgForUnit::onAlphaHide()")
}

void cRecipesDlgForUnit::s_onOkButton(cView* _btn)
{
    // A null button, or one whose parent is not this dialog type, is ignored.
    GUARD_BEGIN
    if (auto* dialog = dynamic_cast<cRecipesDlgForUnit*>(_btn ? _btn->getParent() : nullptr))
        dialog->onOkButton();
    GUARD_END("void cRecipesDlgForUnit::s_onOkButton(cView* btn)")
}
