/*
 * Hides and discards the selection picture a point still holds when it goes, and frees a point for
 * new holders by dropping its characters and cups while its layout stays.
 */
#include "units/access_point.h"

#include "base/error.h"
#include "ui/scavenger.h"
#include "units/view_state_button.h"

using namespace Engine;

cOwnedSelection::~cOwnedSelection() noexcept(false)
{
    GUARD_BEGIN
    if (m_button)
    {
        m_button->hide();
        discard(m_button, KORVANE_WHERE);
        m_button = nullptr;
    }
    GUARD_END("cOwnedSelection::~cOwnedSelection()")
}

void cAccessPoint::reset()
{
    index = -1;
    ap_class = 0;
    client_state = AP_FREE;
    staff_state = AP_FREE;
    client.reset();
    staff.reset();
    for (sCupPlace& place : cups)
        place.cup.reset();
}
