#pragma once
// The places at a unit where one client and one staff member can be, one
// table of them per upgrade level, and the floor cells a unit covers.
//
// A point keeps the characters that hold its two sides alive; resetting the
// point releases them. A copied point shares the holders and cups but never
// the selection picture: that stays with the point it was read for, which
// hides and discards it when it is destroyed.

#include <map>
#include <utility>
#include <vector>

#include "base/math_types.h"
#include "units/unit_ptrs.h"

class cViewStateButton;

// A place for a product at an access point.
struct sCupPlace
{
    // Added to the unit's position and depth to place the product.
    Engine::Vector2 offset;
    Engine::Float deep_offset = 0.0f;
    // The product standing on the place; the place is taken while it is set.
    cGameUnitPtr cup;
};

// A point's own selection picture. A copy of the point names none: the
// picture stays with the point it was read for. A move carries it along, and
// the point that holds it last hides and discards it.
class cOwnedSelection
{
public:
    cOwnedSelection() = default;
    cOwnedSelection(const cOwnedSelection&) noexcept {}
    cOwnedSelection& operator=(const cOwnedSelection& _other) noexcept
    {
        if (this != &_other)
            m_button = nullptr;
        return *this;
    }
    cOwnedSelection(cOwnedSelection&& _other) noexcept
        : m_button(std::exchange(_other.m_button, nullptr))
    {
    }
    cOwnedSelection& operator=(cOwnedSelection&& _other) noexcept
    {
        std::swap(m_button, _other.m_button);
        return *this;
    }
    ~cOwnedSelection() noexcept(false);

    // Takes _button; the picture held before is forgotten, not discarded.
    cOwnedSelection& operator=(cViewStateButton* _button) noexcept
    {
        m_button = _button;
        return *this;
    }
    operator cViewStateButton*() const noexcept { return m_button; }
    cViewStateButton* operator->() const noexcept { return m_button; }

private:
    cViewStateButton* m_button = nullptr;
};

class cAccessPoint
{
public:
    // The two sides of a point: where a client stands and where a staff
    // member does.
    enum eSide : Engine::Int
    {
        STAFF_SIDE = 0,
        CLIENT_SIDE = 1,
    };
    // How a side is held. The values are written to saved games, which may
    // hold others.
    enum eState : Engine::Int
    {
        AP_FREE = 0,
        // The character is on its way.
        AP_ASSIGNED = 1,
        // The character stands at the point.
        AP_REACHED = 2,
    };
    // 0 is the seat; other classes are the data's and only compared.
    using eClass = Engine::Int;

    cAccessPoint() = default;
    cAccessPoint(const cAccessPoint&) = default;
    cAccessPoint& operator=(const cAccessPoint&) = default;
    cAccessPoint(cAccessPoint&&) noexcept = default;
    cAccessPoint& operator=(cAccessPoint&&) noexcept = default;
    ~cAccessPoint() noexcept(false) = default;

    // Frees both sides and every cup place; index -1 and class 0. Cells,
    // offsets, the cup places themselves and the selection stay.
    void reset();

    Engine::Int index = -1;
    eClass ap_class = 0;
    Engine::Point2 client_cell;
    Engine::Vector2 seat_offset;
    Engine::Vector2 seat_look;
    eState client_state = AP_FREE;
    cGameUnitPtr client;
    Engine::Point2 staff_cell;
    eState staff_state = AP_FREE;
    cGameUnitPtr staff;
    std::vector<sCupPlace> cups;
    cOwnedSelection client_selection;
};

using POINTS_VECTOR = std::vector<cAccessPoint>;

// A floor cell of the level: a unit's covered cells are not free.
struct sFloorCell
{
    Engine::Point2 cell;
    Engine::Bool free = true;
};

using FLOOR_CELLS = std::vector<sFloorCell>;

// The level's floor cells by hash x * 1000 + y.
using HASH_TO_CELL_MAP = std::map<Engine::Int, sFloorCell>;
