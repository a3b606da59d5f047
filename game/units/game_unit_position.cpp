// A unit's state and its look, the direction it faces and the place it
// stands. Every change of state re-applies the whole look: the view state is
// bound again, animations restart, the state's sound plays (while the level
// runs), and position and direction are applied again.

#include <cmath>
#include <map>
#include <string>

#include "base/error.h"
#include "effects/game_sounds.h"
#include "graphics/i_graphics.h"
#include "graphics/mask.h"
#include "units/game_unit.h"
#include "units/hot_spot_worker.h"
#include "units/unit_categories.h"
#include "units/unit_level.h"
#include "units/unit_utils.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The first button's length stands for the whole state; a missing state or one without buttons
// counts as 0.
Float animLengthOf(cViewState* _state)
{
    if (!_state || _state->getButtons().empty())
        return 0.0f;
    return _state->getButtons().front()->getAnimLength();
}

}  // namespace

void cGameUnit::setState(eUnitState _new_state)
{
    GUARD_BEGIN
    m_prev_state = m_state;
    // There is no test for an unchanged state: setting the same state again re-applies the whole
    // look and makes m_prev_state equal to m_state. Both fields are set first because
    // onStateChanged reads m_state.
    m_state = _new_state;
    onStateChanged();
    GUARD_END("void cGameUnit::setState(eUnitState newState)")
}

void cGameUnit::finishState()
{
    GUARD_BEGIN
    onFinishState();
    GUARD_END("void cGameUnit::finishState()")
}

void cGameUnit::onStateChanged()
{
    GUARD_BEGIN
    if (m_state == US_HIDDEN)
    {
        // A hidden unit has no view state: findState gives null for US_HIDDEN, so without this
        // early return the throw below would be reached.
        unbindStates();
        hide();
        return;
    }
    // Where the level has a prototype, it is bound if nothing else is, and stays bound while the
    // states change over it. Without one, the shown state itself becomes the bound state further
    // down.
    cViewState* proto = findState(US_PROTOTYPE);
    if (!m_bound_state && proto)
    {
        proto->setForUnit(this, true);
        m_bound_state = proto;
    }
    cViewState* shown = findState(m_state);
    if (!shown)
        throw "cGameUnit::onStateChanged(). No view state '" + getStateName().toString() +
            "' for '" + m_name.toString() + "'";
    if (isWalkingState(m_state))
        shown->setPlayAnimation(true);
    shown->setForUnit(this, true);
    if (!proto)
        m_bound_state = shown;
    show();
    const iUnitLevel* level = unitLevel();
    // The sound goes by the bound state's id, so with a prototype it is the prototype's id that is
    // played, not that of the state shown.
    if (level && level->isRunning() && m_bound_state && !m_bound_state->getId().empty())
        if (cGameSounds* sounds = getGameSounds())
            sounds->playSingle(m_bound_state->getId(), 0.2f, 0.0f);
    // Must follow the binding: setYaw hands the yaw to m_bound_state, and a state just bound would
    // otherwise miss the unit's present direction.
    onPositionChanged();
    onDirectionChanged();
    if (level && level->isDiagnostics() && isCategoryOf(kCategoryStaff))
    {
        // A unit of the staff's category that is no staff member has no
        // worker's part to show.
        iHotSpotWorker* worker = dynamic_cast<iHotSpotWorker*>(this);
        setDiagnostics(toString(worker ? worker->getWorkerPtr() : cStaffUnitPtr(), false));
    }
    GUARD_END("void cGameUnit::onStateChanged()")
}

void cGameUnit::onFinishState()
{
    // The reference matters: the subtraction changes the stored length, not a copy. A length of
    // 1.0 becomes 0.9, and 0 is left alone.
    GUARD_BEGIN
    Float& length = getAnimLength();
    if (length > 0.0f)
        length -= 0.1f;
    GUARD_END("void cGameUnit::onFinishState()")
}

// Works in two steps: upgrade level and state give a name, and the name gives the view state, so
// states with the same name share one object. Null means hidden, out of range, unnamed or not in
// the map; onStateChanged treats that as an error, the length queries as 0.
cViewState* cGameUnit::findState(eUnitState _state_index)
{
    GUARD_BEGIN
    if (_state_index == US_HIDDEN)
        return nullptr;
    if (m_upgrade_level < 0 || std::size_t(m_upgrade_level) >= m_state_names.size() ||
        _state_index < 0 || _state_index >= US_STATES_COUNT)
        return nullptr;
    const STATE_NAMES_ROW& row = m_state_names[std::size_t(m_upgrade_level)];
    // A row may be shorter than US_STATES_COUNT, so the range test above is not enough.
    if (std::size_t(_state_index) >= row.size())
        return nullptr;
    const WString& name = row[std::size_t(_state_index)];
    if (name.empty())
        return nullptr;
    // operator[] would add a null entry for an unknown name.
    const auto found = m_view_states.find(name);
    return found == m_view_states.end() ? nullptr : found->second;
    GUARD_END("cViewState* cGameUnit::findState(eUnitState state_index)")
}

void cGameUnit::getUnitStates(UInt _up_level, std::vector<eUnitState>& _unit_states) const
{
    if (_up_level >= m_state_names.size())
        return;
    // Indexes of named states are appended and the vector is not cleared first. A row of "a", "",
    // "b" adds 0 and 2. A name is enough; its view state is not looked up.
    const STATE_NAMES_ROW& row = m_state_names[_up_level];
    for (std::size_t j = 0; j < row.size(); ++j)
        if (!row[j].empty())
            _unit_states.push_back(eUnitState(j));
}

Float cGameUnit::getStateAminationLength(eUnitState _state)
{
    GUARD_BEGIN
    return animLengthOf(findState(_state));
    GUARD_END("Float cGameUnit::getStateAminationLength(eUnitState state) const")
}

Float cGameUnit::getCurrentStateAminationLength()
{
    return getStateAminationLength(m_state);
}

void cGameUnit::unbindStates()
{
    GUARD_BEGIN
    if (!m_bound_state)
        return;
    // The wink is reset while the state is still bound. The state is then only hidden and let go;
    // m_view_states keeps it for later use.
    resetWinksEffect();
    m_bound_state->hide();
    m_bound_state = nullptr;
    GUARD_END("void cGameUnit::unbindStates()")
}

void cGameUnit::deleteStates()
{
    GUARD_BEGIN
    VIEW_STATES_MAP states;
    // The map owns its states. It is emptied, and the bound pointer into it cleared, before the
    // deletes, so code run by a destructor cannot find a deleted state through the unit.
    states.swap(m_view_states);
    m_bound_state = nullptr;
    for (auto& entry : states)
        delete entry.second;
    GUARD_END("void cGameUnit::deleteStates()")
}

void cGameUnit::setDirectionAngle(Float _dir_angle)
{
    GUARD_BEGIN
    m_direction_angle = _dir_angle;
    onDirectionChanged();
    GUARD_END("void cGameUnit::setDirectionAngle(Float dir_angle)")
}

void cGameUnit::setDirectionAngle(Vector2 _dir, Bool _force)
{
    GUARD_BEGIN
    const Float length2 = _dir.x * _dir.x + _dir.y * _dir.y;
    // A zero vector has no direction: the old angle stays, and the division below is avoided. For
    // (3, 4) the squared length is 25, the scale 0.2 and the unit vector (0.6, 0.8).
    if (length2 == 0.0f)
        return;
    const Float scale = 1.0f / std::sqrt(length2);
    const Vector2 unit(_dir.x * scale, _dir.y * scale);
    const Float angle = getDirAngleWithPitchCorrection(unit, getPitch());
    // The qualified call runs this class's version even where a derived class overrides it, so a
    // forced angle takes effect at once. The plain call after it still reaches such an override.
    if (_force)
        cGameUnit::setDirectionAngle(angle);
    setDirectionAngle(angle);
    GUARD_END("void cGameUnit::setDirectionAngle(Vector2 dir, Bool force)")
}

void cGameUnit::setDstAngle(Float _angle)
{
    GUARD_BEGIN
    m_dst_angle = _angle;
    cGameUnit::setDirectionAngle(_angle);
    GUARD_END("void cGameUnit::setDstAngle(Float angle)")
}

void cGameUnit::onDirectionChanged()
{
    GUARD_BEGIN
    setYaw(m_direction_angle);
    // Comes after the yaw and reads m_direction_angle, so that field must already hold the new
    // angle.
    updateSelectionMask();
    GUARD_END("void cGameUnit::onDirectionChanged()")
}

void cGameUnit::setYaw(const Float& _v)
{
    GUARD_BEGIN
    cFieldObject::setYaw(_v);
    if (m_bound_state)
        m_bound_state->setYaw(_v);
    GUARD_END("void cGameUnit::setYaw(const Float& v)")
}

void cGameUnit::setPitch(const Float& _v)
{
    GUARD_BEGIN
    cFieldObject::setPitch(_v);
    if (m_bound_state)
        m_bound_state->setPitch(_v);
    GUARD_END("void cGameUnit::setPitch(const Float& v)")
}

void cGameUnit::setPosition(const Vector2& _position)
{
    GUARD_BEGIN
    if (m_deep_from_position)
        cFieldObject::setPosition(_position);
    else
        cControl::setPosition(_position);
    onPositionChanged();
    GUARD_END("void cGameUnit::setPosition(const Vector2& pos)")
}

void cGameUnit::setDstPosition(const Vector2& _position)
{
    GUARD_BEGIN
    m_dst_position = _position;
    cGameUnit::setPosition(_position);
    GUARD_END("void cGameUnit::setDstPosition(const Vector2& pos)")
}

void cGameUnit::onPositionChanged()
{
    GUARD_BEGIN
    setPositionAndDeepOfOutsideSelection();
    GUARD_END("void cGameUnit::onPositionChanged()")
}

void cGameUnit::onUnitUpgraded()
{
    GUARD_BEGIN
    setPositionAndDeepOfOutsideSelection();
    // The state may be the same as before, but its name now comes from the new level's row, so the
    // look has to be found again.
    onStateChanged();
    showhideUpgradeButtons();
    if (m_bought && (m_name == u"Musician" || m_name == u"MusicBox"))
        if (cGameSounds* sounds = getGameSounds())
            sounds->switchToMenuMusic();
    GUARD_END("void cGameUnit::onUnitUpgraded()")
}

namespace
{

// A selection mask, read from its file once a run: a walking unit turns into
// another sector of its mask matrix many times a second, and a mask decoded
// anew at each turn was most of the staff's frame.
const cMask& selectionMask(iGraphics& _graphics, const String& _name)
{
    static std::map<std::string, cMask> s_masks;
    auto found = s_masks.find(_name);
    if (found == s_masks.end())
    {
        cMask mask;
        _graphics.getMask(_name, mask);
        found = s_masks.emplace(_name, std::move(mask)).first;
    }
    // References to a std::map's elements survive later insertions, so masks handed out earlier
    // stay valid.
    return found->second;
}

}  // namespace

void cGameUnit::updateSelectionMask()
{
    GUARD_BEGIN
    if (m_unit_class != kUnitClassBarista && m_unit_class != kUnitClassWaiter)
        return;
    cViewStateButton* selection = getSelectionButton();
    if (!selection)
        return;
    // Brings the angle into 0 to below 360: -90 becomes 270. The second test must follow the
    // first, since a tiny negative angle plus 360 can round to exactly 360, which becomes 0.
    Float deg = cUtils::getAnglesDelta(m_direction_angle, 0.0f) * kUnitRadToDeg;
    if (deg < 0.0f)
        deg += 360.0f;
    if (deg >= 360.0f)
        deg -= 360.0f;
    const SELECTION_MASK_SECTOR_MATRIX& matrix = getSelectionMaskSectorMatrix(m_state);
    const std::size_t count = matrix.size();
    // Finds the first entry whose yaw is above the angle; the sector is the one before it. With
    // yaws 0, 90, 180, 270 and a closing entry, 100 stops at 180 and takes the sector of 90, while
    // 300 finds none and takes that of 270. The closing entry is never chosen, and the matrix must
    // have at least one entry, as count - 1 is unsigned.
    std::size_t next = count - 1;
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (Float(matrix[i].yaw) > deg)
        {
            next = i;
            break;
        }
    // A direction below the first sector has none; the mask file is checked
    // to start at 0, so only a matrix without sectors gets here.
    if (next == 0)
        return;
    const sSelectionMaskSector& sector = matrix[next - 1];
    const Int id = getSelectionMaskId(sector.mask);
    // Mask and size are replaced only when the mask differs from the last one. Position and
    // mirroring are set on each call, because they can differ between sectors with the same mask.
    if (id != m_selection_mask_id)
    {
        m_selection_mask_id = id;
        iGraphics* graphics = getGraphics();
        if (sector.mask.empty() || !graphics)
            selection->setTextureMask(sector.mask);
        else
            selection->setMask(selectionMask(*graphics, sector.mask));
        selection->setSize(sector.size);
    }
    selection->setPosition(getPosition() + sector.position);
    selection->setInverceX(sector.InverceX);
    GUARD_END("void cGameUnit::updateSelectionMask()")
}

Float cGameUnit::getDirAngleWithPitchCorrection(Vector2 _v, Float _pitch)
{
    // At pitch 0 the factor is 1 and this is the plain angle. At -30 degrees it is 0.5, so (0.6,
    // 0.8) gives about 33.7 degrees instead of 53.1.
    return std::atan2((std::sin(_pitch) + 1.0f) * _v.y, _v.x);
}

Float cGameUnit::getDirAngle(Vector2 _dir)
{
    const Float length2 = _dir.x * _dir.x + _dir.y * _dir.y;
    if (length2 <= 0.0f)
        return 0.0f;
    const Float x = _dir.x / std::sqrt(length2);
    Float a = 0.0f;
    // Rounding can push x slightly past -1 or 1, where acos gives no number, so the ends are
    // handled apart. acos covers only half a turn; the sign of y supplies the other half, so (0,
    // -2) gives minus a quarter turn.
    if (x <= -1.0f)
        a = kUnitPi;
    else if (x < 1.0f)
        a = std::acos(x);
    return _dir.y < 0.0f ? -a : a;
}

Float cGameUnit::getDirAngleDegree(Float _x, Float _y)
{
    // y is negated, so (0, -1) gives 90 degrees. Results run from -180 to 180, which
    // getDirectionFromAngle accepts.
    return std::atan2(-_y, _x) * kUnitRadToDeg;
}

Int cGameUnit::getDirectionFromAngle(Float _angle_degree, Int _sectors)
{
    if (_sectors < 1)
        return 0;
    // Sector 0 is centred on 90 degrees and the numbers grow as the angle falls. With 8 sectors
    // the width is 45: 90 gives 337.5, then 22.5, so sector 0; an angle of 0 gives sector 2, 180
    // gives 6.
    const Float width = 360.0f / Float(_sectors);
    Float a = _angle_degree < 0.0f ? _angle_degree + 360.0f : _angle_degree;
    const Float half = width / 2.0f;
    if (a >= half + 90.0f)
        a = a - (half + 90.0f);
    else
        a = a - (half + 90.0f) + 360.0f;
    a = 360.0f - a;
    const Int index = Int(std::floor(a / width));
    // The wrap is needed at the edge: with 8 sectors 112.5 turns into 0, then 360, so the index is
    // 8 and must become 0. Adding _sectors keeps a negative remainder in range.
    return ((index % _sectors) + _sectors) % _sectors;
}
