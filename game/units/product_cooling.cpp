// A product's cooling on a table: the thermometer, a drink's steam, and the
// trash it turns into once its time is out.

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "units/kind_hooks.h"
#include "units/product_unit.h"
#include "units/unit_level.h"
#include "units/unit_progress.h"

using namespace Engine;

namespace
{

// The steam stops this long before the product cools out.
constexpr Float kSteamEnd = 0.3f;
// The effects stand just in front of the product.
constexpr Float kEffectDeep = 0.5f;
const Vector2 kColdDrinkOffset(-1.0f, -5.0f);
const Vector2 kFliesOffset(-3.0f, -12.0f);

cResourceManager& resources()
{
    cResourceManager* manager = getResourceManager();
    if (!manager)
        throw "Resource manager is not created.";
    return *manager;
}

// A new effect of the product, loaded from the "Effect" node of the document
// when it has one; an effect without it stays empty. The document's root is
// handed to _root_reader before it is let go.
template <class F>
cPyroEffect* makeEffect(cView* _parent, const char* _document, F _root_reader)
{
    auto* effect = new cPyroEffect(_parent);
    iXML* document = resources().getXML(_document);
    try
    {
        iXML* node = nullptr;
        if (document->get("Effect", node))
            effect->loadXML(node);
        _root_reader(*document);
    }
    catch (...)
    {
        document->release();
        discard(effect, KORVANE_WHERE);
        throw;
    }
    document->release();
    return effect;
}

}  // namespace

void cProductUnit::showThermo()
{
    GUARD_BEGIN
    progressOn(false);
    show();
    enable();
    GUARD_END("void cProductUnit::showThermo()")
}

void cProductUnit::hideThermo()
{
    GUARD_BEGIN
    if (m_progress)
        progressOff();
    GUARD_END("void cProductUnit::hideThermo()")
}

void cProductUnit::progressOn(Bool _inverse)
{
    GUARD_BEGIN
    // A thermometer already shown would stay behind with nobody to take it.
    if (m_progress)
        progressOff();
    m_progress = new cUnitProgress(this, _inverse);
    iXML* layout = resources().getXML("ui/thermo.xml");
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
    m_progress->setPosition(getPosition() + getProgressOffset());
    m_progress->addDeep(getDeep());
    m_progress->show();
    if (!isCategoryOf(u"drink"))
        return;
    if (!m_effect)
        m_effect = makeEffect(this, "Effects/hot-coffe.xml",
                              [this](const iXML& _root)
                              {
                                  m_effect_offset = Vector2(0.0f, 0.0f);
                                  const WString& offset = _root[u"offset"];
                                  if (!offset.empty())
                                      fromString(m_effect_offset, offset);
                              });
    m_effect->setPosition(getPosition() + m_effect_offset);
    m_effect->setDeep(getDeep() + kEffectDeep);
    m_effect->start(false);
    m_effect->show();
    GUARD_END("void cProductUnit::progressOn( Bool inverse )")
}

void cProductUnit::resetEffect()
{
    GUARD_BEGIN
    if (!m_effect)
        return;
    cPyroEffect* effect = m_effect;
    m_effect = nullptr;
    effect->stop();
    effect->hide();
    discard(effect, KORVANE_WHERE);
    GUARD_END("void cProductUnit::resetEffect()")
}

void cProductUnit::process()
{
    GUARD_BEGIN
    cStaticUnit::process();
    if (getPublishedTutorTarget() || !m_progress)
        return;
    // A product that cools at once shows an empty thermometer rather than
    // 0 / 0.
    setProgressValue(m_cooling_time > 0.0f ? m_time_left / m_cooling_time : 0.0f);
    m_time_left -= getFrameDt();
    if (m_effect && m_time_left < kSteamEnd)
        resetEffect();
    if (m_time_left < 0.0f)
    {
        makeTrash();
        hideThermo();
    }
    GUARD_END("void cProductUnit::process()")
}

void cProductUnit::makeTrash()
{
    GUARD_BEGIN
    iUnitLevel* level = unitLevel();
    // A saved game being loaded brings the job of the record back itself.
    if (!level || !level->isLoadedGame())
        deleteHotSpot(true);
    setState(US_TRASH);
    // Only a table makes the product dirty trash on it; a product standing
    // nowhere has no table to offer the cleaning.
    const cGameUnitPtr holder = getHolder();
    if (holder && holder->isCategoryOf(u"table") && !holder->hasHotSpot())
    {
        holder->createHotSpot(HST_DirtyTable);
        // Only a table unit's name tells which of the tables it is.
        const Bool is_table = holder->getUnitClass() == kUnitClassTable;
        holder->setHotSpotCondition(defineHSConditionByTable(is_table ? holder : cGameUnitPtr()));
        if (level)
            level->notifyStaffAboutJob();
    }
    const Bool drink = isCategoryOf(u"drink");
    resetEffect();
    m_effect = makeEffect(this, drink ? "Effects/cold-coffe.xml" : "Effects/trash-fly.xml",
                          [](const iXML&) {});
    m_effect->setPosition(getPosition() + (drink ? kColdDrinkOffset : kFliesOffset));
    m_effect->setDeep(getDeep() + kEffectDeep);
    m_effect->start(false);
    m_effect->show();
    if (const auto count = kindHooks().count_damaged_drink)
        count();
    GUARD_END("void cProductUnit::makeTrash()")
}
