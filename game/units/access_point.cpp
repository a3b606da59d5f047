#include "units/access_point.h"

#include "base/error.h"
#include "ui/scavenger.h"
#include "units/view_state_button.h"

#include <utility>

using namespace Engine;

cAccessPoint::cAccessPoint(const cAccessPoint& _other)
    : index(_other.index),
      ap_class(_other.ap_class),
      client_cell(_other.client_cell),
      seat_offset(_other.seat_offset),
      seat_look(_other.seat_look),
      client_state(_other.client_state),
      client(_other.client),
      staff_cell(_other.staff_cell),
      staff_state(_other.staff_state),
      staff(_other.staff),
      cups(_other.cups)
{
}

cAccessPoint& cAccessPoint::operator=(const cAccessPoint& _other)
{
    if (this == &_other)
        return *this;
    index = _other.index;
    ap_class = _other.ap_class;
    client_cell = _other.client_cell;
    seat_offset = _other.seat_offset;
    seat_look = _other.seat_look;
    client_state = _other.client_state;
    client = _other.client;
    staff_cell = _other.staff_cell;
    staff_state = _other.staff_state;
    staff = _other.staff;
    cups = _other.cups;
    // The selection stays with the point it was read for; this one no
    // longer names its own.
    client_selection = nullptr;
    return *this;
}

cAccessPoint::cAccessPoint(cAccessPoint&& _other) noexcept
    : index(_other.index),
      ap_class(_other.ap_class),
      client_cell(_other.client_cell),
      seat_offset(_other.seat_offset),
      seat_look(_other.seat_look),
      client_state(_other.client_state),
      client(std::move(_other.client)),
      staff_cell(_other.staff_cell),
      staff_state(_other.staff_state),
      staff(std::move(_other.staff)),
      cups(std::move(_other.cups)),
      client_selection(_other.client_selection)
{
    _other.client_selection = nullptr;
}

cAccessPoint& cAccessPoint::operator=(cAccessPoint&& _other) noexcept
{
    if (this == &_other)
        return *this;
    std::swap(index, _other.index);
    std::swap(ap_class, _other.ap_class);
    std::swap(client_cell, _other.client_cell);
    std::swap(seat_offset, _other.seat_offset);
    std::swap(seat_look, _other.seat_look);
    std::swap(client_state, _other.client_state);
    client.swap(_other.client);
    std::swap(staff_cell, _other.staff_cell);
    std::swap(staff_state, _other.staff_state);
    staff.swap(_other.staff);
    cups.swap(_other.cups);
    // The old selection leaves with the moved-from point, which discards it.
    std::swap(client_selection, _other.client_selection);
    return *this;
}

cAccessPoint::~cAccessPoint() noexcept(false)
{
    GUARD_BEGIN
    if (client_selection)
    {
        client_selection->hide();
        discard(client_selection, KORVANE_WHERE);
        client_selection = nullptr;
    }
    GUARD_END("cAccessPoint::~cAccessPoint()")
}

void cAccessPoint::reset()
{
    index = -1;
    ap_class = 0;
    client_state = 0;
    staff_state = 0;
    client.reset();
    staff.reset();
    for (sCupPlace& place : cups)
        place.cup.reset();
}
