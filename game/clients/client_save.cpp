// The client's part of its record in a saved game, written behind the
// character's record, and what a loaded client restores once every unit of
// the level is loaded.
//
// The part has no tag or version of its own: 66 bytes plus the mood's
// record, four more when the client holds an order. Units are named by
// unique id (-1 for none) and pending steps by their index in the table of
// client steps (clients/client_step_table.h).
//
// A save file comes from disk and may be damaged. A value that would lead
// the client astray (a skin or a step that does not exist, a state out of
// range, an id that names no unit of the right kind) ends in "Error reading
// save file. pos=" with the offset just after that value. Everything is read
// into locals and taken over only once the whole part is sound.

#include "base/error.h"
#include "clients/client_step_table.h"
#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "orders/order_unit.h"
#include "staff/staff_unit.h"
#include "units/unit_record_io.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

constexpr UInt kNoStep = static_cast<UInt>(-1);
// The memorized slot that holds the resume step, and the two restored with
// it.
constexpr Int kResumeSlot = 2;
constexpr Int kAfterSitDownSlot = 3;
constexpr Int kIdleContinuationSlot = 4;

Int uniqueIdOf(const cGameUnitPtr& _unit)
{
    return _unit ? _unit->getUniqueId() : -1;
}

// The unit of kind T that a record names; an id of no unit, or of a unit of
// another kind, is a damaged file.
template <class T>
boost::shared_ptr<T> readLink(iFile& _file, Int _id)
{
    cGameUnit* unit = _id >= 0 ? cGameUnit::getUnitByUniqueId(ULong(_id)) : nullptr;
    boost::shared_ptr<T> pointer = unit ? unit->getSelfPtr<T>() : boost::shared_ptr<T>();
    if (!pointer)
        throwSaveFileError(_file);
    return pointer;
}

}  // namespace

// An outline of a point of another unit is linked into the client's view
// state (connectSelectionMaskFromTable).
Bool cClientUnit::isSelectionLent() const
{
    const cViewState* view_state = getCurrentViewState();
    if (!view_state)
        return false;
    for (const cViewStateButton* button : view_state->getButtons())
        if (button && button->isOutsideSelection())
            return true;
    return false;
}

void cClientUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cCharacterUnit::save(_saver);
    // An order is written through its order unit, whose record comes first
    // in the file; an order without one could not be found again and is
    // written as none.
    const cOrderPtr order = getOrder();
    const cOrderUnitPtr paper = order ? order->getOrderUnit() : cOrderUnitPtr();
    const Bool has_order = order && paper;
    _saver << m_orders_made << m_skin_idx << has_order;
    if (has_order)
        _saver << Int(paper->getUniqueId());
    _saver << m_order_allowed;
    m_mood.save(_saver);
    _saver << uniqueIdOf(m_table) << Int(m_payment_state) << m_going_away << m_leaves_carrying;
    _saver << uniqueIdOf(m_order_taker.lock()) << m_repeat_order << m_hello_said
           << m_drinking_time_left << m_courier_client << m_band_member << m_tutorial_order_type
           << m_wifi_waiting_time << m_wifi_waiting_time_left << m_player_product;
    for (const fStateFunc step : m_memorized_steps)
        _saver << getStateFunctionIdx<cClientUnit>(step);
    _saver << isSelectionLent();
    GUARD_END("void cClientUnit::save(iFile& saver)")
}

void cClientUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cCharacterUnit::load(_loader);

    Int orders_made = m_orders_made;
    Int skin_idx = m_skin_idx;
    _loader >> orders_made >> skin_idx;
    if (skin_idx < -1 || skin_idx >= Int(m_skins.size()))
        throwSaveFileError(_loader);

    Bool has_order = false;
    _loader >> has_order;
    cOrderPtr order;
    if (has_order)
    {
        Int paper_id = -1;
        _loader >> paper_id;
        order = readLink<cOrderUnit>(_loader, paper_id)->getOrder();
        if (!order)
            throwSaveFileError(_loader);
    }
    Bool order_allowed = m_order_allowed;
    _loader >> order_allowed;
    // The mood's record is passed over here and read where the rest is taken
    // over: the mood keeps its values when a later value is refused.
    const ULong mood_at = _loader.seek(0, SF_CURRENT);
    const ULong size = _loader.getSize();
    if (mood_at > size || size - mood_at < ULong(cMood::kRecordSize))
    {
        _loader.seek(0, SF_END);
        throwSaveFileError(_loader);
    }
    _loader.seek(Long(mood_at) + cMood::kRecordSize, SF_BEGIN);

    Int table_id = -1;
    _loader >> table_id;
    cGameUnitPtr table;
    if (table_id != -1)
        table = readLink<cTableUnit>(_loader, table_id);
    Int payment_state = Int(m_payment_state);
    _loader >> payment_state;
    // The payment animation plays this state later on.
    if (payment_state < 0 || payment_state >= US_STATES_COUNT)
        throwSaveFileError(_loader);
    Bool going_away = m_going_away;
    Bool leaves_carrying = m_leaves_carrying;
    _loader >> going_away >> leaves_carrying;

    Int taker_id = -1;
    _loader >> taker_id;
    cStaffUnitPtr taker;
    if (taker_id != -1)
        taker = readLink<cStaffUnit>(_loader, taker_id);

    Bool repeat_order = m_repeat_order;
    Bool hello_said = m_hello_said;
    Float drinking_time_left = m_drinking_time_left;
    Bool courier_client = m_courier_client;
    Bool band_member = m_band_member;
    Int tutorial_order_type = m_tutorial_order_type;
    Float wifi_waiting_time = m_wifi_waiting_time;
    Float wifi_waiting_time_left = m_wifi_waiting_time_left;
    Bool player_product = m_player_product;
    _loader >> repeat_order >> hello_said >> drinking_time_left >> courier_client >> band_member >>
        tutorial_order_type >> wifi_waiting_time >> wifi_waiting_time_left >> player_product;

    fStateFunc steps[kStepSlotsCount] = {};
    for (fStateFunc& step : steps)
    {
        UInt index = kNoStep;
        _loader >> index;
        if (index != kNoStep && index >= UInt(kStateFunctionsCount))
            throwSaveFileError(_loader);
        step = getStateFunction<cClientUnit>(index);
    }
    Bool selection_link = false;
    _loader >> selection_link;

    // The mood checks its own record and takes it over only when it is
    // sound; an error names the offset inside it.
    const ULong part_end = _loader.seek(0, SF_CURRENT);
    _loader.seek(Long(mood_at), SF_BEGIN);
    m_mood.load(_loader);
    _loader.seek(Long(part_end), SF_BEGIN);

    m_orders_made = orders_made;
    m_skin_idx = skin_idx;
    m_order = order;
    m_order_allowed = order_allowed;
    m_table = table;
    m_payment_state = eUnitState(payment_state);
    m_going_away = going_away;
    m_leaves_carrying = leaves_carrying;
    m_order_taker = taker;
    m_repeat_order = repeat_order;
    m_hello_said = hello_said;
    m_drinking_time_left = drinking_time_left;
    m_courier_client = courier_client;
    m_band_member = band_member;
    m_tutorial_order_type = tutorial_order_type;
    m_wifi_waiting_time = wifi_waiting_time;
    m_wifi_waiting_time_left = wifi_waiting_time_left;
    m_player_product = player_product;
    for (Int i = 0; i < kStepSlotsCount; ++i)
        m_memorized_steps[i] = steps[i];
    m_selection_link = selection_link;
    GUARD_END("void cClientUnit::load(iFile& loader)")
}

void cClientUnit::post_load()
{
    GUARD_BEGIN
    cCharacterUnit::post_load();

    // The job offered when the level was saved, with its saved priority.
    if (m_memorized_type != HST_None)
    {
        createHotSpot(m_memorized_type);
        restorePriorytyOfLoadedHotSpot();
    }

    // The activity starts again from its resume step: walks and animations
    // are not in the file, the resume step makes them anew from where the
    // client stands.
    const fStateFunc resume = m_memorized_steps[kResumeSlot];
    if (resume)
    {
        m_current_step = resume;
        m_resume_step = resume;
        m_after_sit_down_step = m_memorized_steps[kAfterSitDownSlot];
        m_idle_continuation_step = m_memorized_steps[kIdleContinuationSlot];
        (this->*m_current_step)();
    }
    else
    {
        m_current_step = nullptr;
        m_after_animation_step = nullptr;
        m_resume_step = nullptr;
        m_after_sit_down_step = nullptr;
        m_idle_continuation_step = nullptr;
        // A band member between songs has no resume step: its idles go on
        // from a new one, which a player cannot tell from the one it was in.
        if (m_band_member && m_memorized_steps[1] == &cClientUnit::setRandomMusicianIdleState)
            setRandomMusicianIdleState();
    }

    if (m_selection_link)
    {
        setState(getState());
        // A courier's client lends the outline of its wifi point, a band
        // member that of its band place, any other client that of its table.
        const WString place = m_courier_client ? WString(u"Wifi")
                              : m_band_member  ? WString(u"BandIdlePoints")
                                               : WString();
        if (place.empty())
            connectSelectionMaskFromTable(true, cGameUnitPtr(), -1);
        else
        {
            cGame* game = getGame();
            const cGameUnitPtr unit = game ? game->getUnitById(place) : cGameUnitPtr();
            // Without its place on the level the client has no outline to
            // lend.
            if (unit)
                connectSelectionMaskFromTable(true, unit, m_index_ap);
        }
    }
    GUARD_END("void cClientUnit::post_load()")
}

void cClientUnit::memorizeActivity()
{
    GUARD_BEGIN
    cCharacterUnit::memorizeActivity();
    m_memorized_steps[0] = m_current_step;
    m_memorized_steps[1] = m_after_animation_step;
    m_memorized_steps[kResumeSlot] = m_resume_step;
    m_memorized_steps[kAfterSitDownSlot] = m_after_sit_down_step;
    m_memorized_steps[kIdleContinuationSlot] = m_idle_continuation_step;
    GUARD_END("void cClientUnit::memorizeActivity()")
}
