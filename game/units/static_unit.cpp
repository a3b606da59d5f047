#include "units/static_unit.h"

#include "base/error.h"
#include "units/unit_record_io.h"

using namespace Engine;

cStaticUnit::cStaticUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cGameUnit(_type, _parent, _unit_class)
{
}

cStaticUnit::~cStaticUnit() noexcept(false) {}

void cStaticUnit::hovered(cViewStateButton* _item)
{
    GUARD_BEGIN
    if (m_hover_lock)
        return;
    cGameUnit::hovered(_item);
    GUARD_END("void cStaticUnit::hovered(cViewStateButton* item)")
}

void cStaticUnit::clicked(cViewStateButton* _item) { cGameUnit::clicked(_item); }

void cStaticUnit::onClicked(cPlayerUnitPtr /*_player*/) {}

Bool cStaticUnit::isOverlayableAndClickable() const
{
    return cGameUnit::isOverlayableAndClickable();
}

Float cStaticUnit::getSuitability(cStaffUnitPtr /*_staff*/) { return 0.0f; }

void cStaticUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cGameUnit::save(_saver);
    _saver << m_hover_lock;
    GUARD_END("void cStaticUnit::save(iFile& file)")
}

void cStaticUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cGameUnit::load(_loader);
    _loader >> m_hover_lock;
    GUARD_END("void cStaticUnit::load(iFile& file)")
}
