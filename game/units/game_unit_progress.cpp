// The three small views a unit places over itself: the progress bar of timed
// work, the state icon of a walking character (through its bubbles) and the
// diagnostics text of staff. The bar and the text are the unit's children,
// so they follow its moves.

#include "base/error.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "ui/multiline_text.h"
#include "ui/scavenger.h"
#include "units/character_bubbles.h"
#include "units/game_unit.h"
#include "units/unit_progress.h"

using namespace Engine;

namespace
{

const char* const kProgressLayout = "ui/unitprogress.xml";
const char* const kCommonFile = "Units/common.xml";

cResourceManager& resources()
{
    cResourceManager* manager = getResourceManager();
    if (!manager)
        throw "Resource manager is not created.";
    return *manager;
}

}  // namespace

void cGameUnit::progressOn(Bool _inverse)
{
    GUARD_BEGIN
    // A bar already shown would be left over the unit with nobody to take it
    // away: it goes first.
    if (m_progress)
        progressOff();
    const Vector2 position = getPosition() + progress_offset;
    m_progress = new cUnitProgress(this, _inverse);
    iXML* layout = resources().getXML(kProgressLayout);
    try
    {
        m_progress->loadXML(layout);
    }
    catch (...)
    {
        layout->release();
        progressOff();
        throw;
    }
    layout->release();
    m_progress->setPosition(position);
    m_progress->addDeep(getDeep());
    m_progress->show();
    GUARD_END("void cGameUnit::progressOn(Bool inverse)")
}

void cGameUnit::setProgressValue(Float _percent)
{
    GUARD_BEGIN
    if (m_progress)
        m_progress->setValue(_percent);
    GUARD_END("void cGameUnit::setProgressValue(Float percent)")
}

void cGameUnit::progressOff()
{
    GUARD_BEGIN
    if (!m_progress)
        return;
    cUnitProgress* bar = m_progress;
    m_progress = nullptr;
    bar->hide();
    bar->disable();
    discard(bar, KORVANE_WHERE);
    GUARD_END("void cGameUnit::progressOff()")
}

void cGameUnit::updateBabble(const String& _icon_id, const WString& _tip)
{
    GUARD_BEGIN
    // Only walking characters have bubbles.
    if (!m_bubbles)
        return;
    if (_icon_id.empty() && _tip.empty())
        m_bubbles->hideStateIcon();
    else
        m_bubbles->updateStateIcon(_icon_id, _tip, getPosition() + state_babble_offset);
    GUARD_END("void cGameUnit::updateBabble(const String& icon_id, const WString& tip)")
}

void cGameUnit::setDiagnostics(const WString& _text)
{
    GUARD_BEGIN
    if (!m_diagnostics)
    {
        m_diagnostics = new cMultilineText(this);
        iXML* common = resources().getXML(kCommonFile);
        try
        {
            iXML* node = nullptr;
            if (common->get("Diagnostics", node))
                m_diagnostics->loadXML(node);
        }
        catch (...)
        {
            common->release();
            throw;
        }
        common->release();
        // The layout's position is a further offset from the unit.
        m_diagnostics->setPosition(getPosition() + m_diagnostics->getPosition() +
                                   diagnostics_offset);
        m_diagnostics->addDeep(getDeep());
        m_diagnostics->show();
    }
    m_diagnostics->setText(_text, false);
    GUARD_END("void cGameUnit::setDiagnostics(const WString& text)")
}

void cGameUnit::showDiagnostics(Bool _show)
{
    GUARD_BEGIN
    if (!m_diagnostics)
        return;
    if (_show)
        m_diagnostics->show();
    else
        m_diagnostics->hide();
    GUARD_END("void cGameUnit::showDiagnostics(Bool show)")
}
