#pragma once
// A unit: everything that stands or walks on the café floor. The factory
// (createUnit) makes the kind that the unit's type category and id choose,
// reads its type file "Units/<type name>.xml" and hands out the only shared
// pointer; the level then reads the unit's own element (loadXML), loads its
// view states again for its level range, places it and lists it.
//
// Life: a constructed unit gets the next unique id and joins the registry of
// live units (ordered by unique id). When the last shared pointer goes, the
// deleter destroys the unit (hot spot withdrawn, inside units dropped, out of
// its holder, views hidden and detached, view states deleted, pointers to
// other units released) and hands it to deferred deletion; the destructor
// leaves the registry, and once no unit is alive the ids start again from 0.
// The level ends a unit with terminate(), which breaks the pointer cycles.
//
// Errors: a type without a file, a staff id with no kind, a type id without
// a record, a bad selection-mask file and a state without a view state throw
// engine strings through the error trail.
//
// While there is no level (unitLevel() none, units/unit_level.h) a unit acts as in a level
// that is not running and holds no unit: it finds no unit by id, plays no
// state sound and shows no diagnostics.

#include <functional>
#include <map>
#include <set>
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "units/access_point.h"
#include "units/field_object.h"
#include "units/hot_spot_types.h"
#include "units/names_list.h"
#include "units/selection_mask.h"
#include "units/unit_ids.h"
#include "units/unit_ptrs.h"
#include "units/unit_state.h"

namespace Engine
{
class iFile;
class cTextButton;
class cMultilineText;
class cPyroEffect;
}  // namespace Engine

class cViewState;
class cViewStateButton;
class cUnitProgress;
class cBubbleAggregator;
class iCharacterBubbles;
class cCellsMap;
class cUnitType;
class cUnitUpgrade;
using cUnitTypePtr = boost::shared_ptr<cUnitType>;
using cUnitTypeCPtr = boost::shared_ptr<const cUnitType>;

// The kind of a unit: 2 client, 3 member of a client group, 5 the player's
// character, 6 barista, 7 waiter, 8 courier, 9 musician, 10 plain static
// unit, 12 drink device, 13 product box, 14 ingredient device, 15 table,
// 16 walls with the larder door, 17 order on a table, 18 product, 19 garbage.
using eUnitClass = Engine::Int;
constexpr eUnitClass kUnitClassClient = 2;
constexpr eUnitClass kUnitClassGroupMember = 3;
constexpr eUnitClass kUnitClassPlayer = 5;
constexpr eUnitClass kUnitClassBarista = 6;
constexpr eUnitClass kUnitClassWaiter = 7;
constexpr eUnitClass kUnitClassCourier = 8;
constexpr eUnitClass kUnitClassMusician = 9;
constexpr eUnitClass kUnitClassStatic = 10;
constexpr eUnitClass kUnitClassDrinkDevice = 12;
constexpr eUnitClass kUnitClassProductBox = 13;
constexpr eUnitClass kUnitClassIngredientDevice = 14;
constexpr eUnitClass kUnitClassTable = 15;
constexpr eUnitClass kUnitClassLarder = 16;
constexpr eUnitClass kUnitClassOrder = 17;
constexpr eUnitClass kUnitClassProduct = 18;
constexpr eUnitClass kUnitClassGarbage = 19;

// The live units, by unique id (then by age, should a loaded id repeat one).
struct sUnitRegistryOrder
{
    // The sets of derived units are searched by the base pointer too.
    using is_transparent = void;
    bool operator()(const cGameUnit* _a, const cGameUnit* _b) const;
};
using UNITS_SET = std::set<cGameUnit*, sUnitRegistryOrder>;

class cGameUnit : public cFieldObject, public boost::enable_shared_from_this<cGameUnit>
{
public:
    // One star of the level's upgrade table: the highest level the unit may
    // reach at that café level, and whether it is owned there.
    struct sStarUpgrade
    {
        Engine::Int max_lvl = 0;
        Engine::Int reserved = 0;
        Engine::Bool buy = false;
    };
    static constexpr Engine::Int kStarsCount = 5;

    using VIEW_STATES_MAP = std::map<Engine::WString, cViewState*>;
    // One row per upgrade level: the view-state name of every state.
    using STATE_NAMES_ROW = std::vector<Engine::WString>;
    using STATE_NAMES_TABLE = std::vector<STATE_NAMES_ROW>;
    using fWinksFinished = void (*)(void* _data, cGameUnit* _unit);

    // Derived kinds pass the three arguments through. Joins the registry,
    // hidden, of size 0 x 0.
    cGameUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    cGameUnit(const cGameUnit&) = delete;
    cGameUnit& operator=(const cGameUnit&) = delete;
    ~cGameUnit() noexcept(false) override;

    // ---- the overrides of the picture chain ----
    // The picture's frame work; then, unless a tutorial target is
    // published, the hot spot and the wink.
    void process() override;
    // The unit's element of the level description: cells and access points
    // per upgrade level, and the conditions tying it to other units. Does
    // not read the control's own attributes.
    void loadXML(Engine::iXML* _xml_doc) override;
    void setYaw(const Engine::Float& _v) override;
    void setPitch(const Engine::Float& _v) override;
    // Field placement (depth from y) unless the depth is fixed; then
    // onPositionChanged.
    void setPosition(const Engine::Vector2& _position) override;
    using cFieldObject::setPosition;
    // A hidden unit leaves the hovered units.
    void hid() override;

    // ---- the unit's own virtual operations, in table order ----
    virtual void resetSharedPtrs();
    // cancel, then resetSharedPtrs.
    virtual void terminate();
    virtual void save(Engine::iFile& _saver);
    virtual void load(Engine::iFile& _loader);
    virtual void post_load();
    virtual void memorizeActivity();
    virtual void onDirectionChanged();
    virtual void onStateChanged();
    virtual void onFinishState();
    virtual void onPositionChanged();
    virtual void onUnitUpgraded();
    virtual void progressOn(Engine::Bool _inverse);
    virtual void setProgressValue(Engine::Float _percent);
    virtual void progressOff();
    virtual void setDirectionAngle(Engine::Vector2 _dir, Engine::Bool _force);
    virtual void setDirectionAngle(Engine::Float _dir_angle);
    virtual void onStartLevel() {}
    // Same unit type and same upgrade level.
    virtual Engine::Bool isEqual(cGameUnitPtr _unit);
    virtual void clicked(cViewStateButton* _item);
    virtual void unclicked(cViewStateButton* _item);
    virtual void hovered(cViewStateButton* _item);
    virtual void unhovered(cViewStateButton* _item);
    virtual void item_clicked(cViewStateButton* _item);
    virtual void item_unclicked(cViewStateButton* _item);
    virtual void item_hovered(cViewStateButton* _item);
    virtual void item_unhovered(cViewStateButton* _item);
    virtual void onClicked(cPlayerUnitPtr /*_player*/) {}
    virtual void resetWinksEffect();
    virtual Engine::Float getWinksPeriod();
    // resetWinksEffect; kinds that run actions cancel them too.
    virtual void cancel();
    virtual void pause() {}
    virtual void unpause() {}
    virtual void createHotSpot(eHotSpotType _hopspot_type);
    virtual void deleteHotSpot(Engine::Bool _is_outer_reason);
    virtual void updateHotSpot();
    virtual void onProcessing();
    virtual Engine::Float adjustPriority(Engine::Float _delta);
    // 0, the cell untouched; devices answer -1.
    virtual Engine::Int getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr _staff,
                                                              Engine::Vector2 _currsor,
                                                              Engine::Point2& _nearest_cell) const;
    virtual Engine::Vector2 getHotSpotPosition();
    virtual Engine::Float getSuitability(cStaffUnitPtr /*_staff*/) { return 0.0f; }
    virtual Engine::WString toString(cStaffUnitPtr _staff, Engine::Bool _with_suitability);
    virtual void loadHotSpotXML(Engine::iXML* _xml_doc);
    virtual void showPriority() {}
    virtual void hidePriority() {}
    virtual void updatePrioritysText() {}
    virtual Engine::Bool isHotSpotProcessed();
    // The type file's offsets and gender, then the state table and the view
    // states of the unit's level range.
    virtual void loadUnitXML(Engine::iXML* _unit_xml);
    virtual void updateAlphaForWinksEffect(Engine::Float _alpha,
                                           Engine::Bool _reverse_appearance_direction,
                                           Engine::Bool _last_update);
    virtual Engine::Bool isOverlayableAndClickable() const;
    virtual Engine::Bool isItemOverlayableAndClickable(const cViewStateButton* _item) const;

    // ---- registry, factory, end of life ----
    // Makes the unit of the type: the kind its category and id choose, read
    // from its type file, hidden and enabled. pos is not applied.
    static cGameUnitPtr createUnit(const Engine::WString& _id, UnitTypeId _type,
                                   Engine::Int _upgrade_level, Engine::Vector2 _pos,
                                   Engine::Int _max_up_level);
    // A hidden copy of a unit at another level, placed and turned as it is.
    static cGameUnitPtr copySimpleUnitForPreview(cGameUnitPtr _templated_unit,
                                                 Engine::Int _upgrade_level);
    static cGameUnit* getUnitByUniqueId(Engine::ULong _unique_id);
    static void resetAlredyLoadedDestroyedFlagInAllObjects();
    static Engine::Int getCountNotDestroyedUnits();
    // The deleter of every unit pointer.
    static void unitDiscarder(cGameUnit* _unit);
    static const UNITS_SET& getAllUnits();
    // Units constructed and not yet deleted.
    static Engine::Int getLiveUnitsCount();
    static Engine::Int getUniqueIdCounter();
    static void setUniqueIdCounter(Engine::Int _counter);

    void destroy();

    const Engine::WString& getName() const { return m_name; }
    void setName(const Engine::WString& _name) { m_name = _name; }
    Engine::Int getUniqueId() const { return m_unique_id; }
    // Gives the unit another unique id (a loaded unit keeps its saved one).
    void setUniqueId(Engine::Int _unique_id);
    UnitTypeId getUnitTypeId() const { return m_type; }
    eUnitClass getUnitClass() const { return m_unit_class; }
    Engine::Bool isDestroyed() const { return m_destroyed; }
    Engine::Bool getAlredyLoadedDestroyedFlag() const { return m_alredy_loaded_destroyed; }
    void setAlredyLoadedDestroyedFlag(Engine::Bool _v) { m_alredy_loaded_destroyed = _v; }
    Engine::Bool isGone() const { return m_gone; }
    void setGone(Engine::Bool _gone) { m_gone = _gone; }
    Engine::Int getGender() const { return m_gender; }

    // The unit's own pointer as the caller's kind; empty for a unit the
    // factory did not make or of another kind.
    template <class T = cGameUnit>
    boost::shared_ptr<T> getSelfPtr()
    {
        const boost::shared_ptr<cGameUnit> self = weak_from_this().lock();
        return boost::dynamic_pointer_cast<T>(self);
    }

    // ---- description from XML ----
    const Engine::Vector2& getHotSpotOffset() const { return hotspot_offset; }
    const Engine::Vector2& getProgressOffset() const { return progress_offset; }
    const Engine::Vector2& getCaptureOffset() const { return capture_offset; }
    const Engine::Vector2& getTipOffset() const { return tip_offset; }
    const Engine::Vector2& getStateBabbleOffset() const { return state_babble_offset; }
    const Engine::Vector2& getDiagnosticsOffset() const { return diagnostics_offset; }
    const Engine::Vector2& getNextUpgradeBtnOffset() const { return next_upgrade_btn_offset; }
    const Engine::WString& getOverlappingUnit() const { return overlapping_unit; }
    const Engine::WString& getSlaveOf() const { return slave_of; }
    const Engine::WString& getLevelSlaveOf() const { return level_slave_of; }
    NAMES_LIST& getMasterFor() { return master_for; }
    const NAMES_LIST& getMasterFor() const { return master_for; }
    const NAMES_LIST& getLevelMasterFor() const { return level_master_for; }
    const std::vector<FLOOR_CELLS>& getBlockedCellsTable() const { return m_blocked_cells; }
    const std::vector<POINTS_VECTOR>& getAccessPointsTable() const { return m_access_points; }
    // The unit's element gave access points (at any level).
    Engine::Bool hasAccessPoints() const { return !m_access_points.empty(); }

    // ---- view states and selection masks ----
    void loadUpgradesTable(Engine::iXML* _xml_doc);
    void loadStates(Engine::iXML* _xml_doc, Engine::Bool _first_load,
                    Engine::Bool _load_only_current_level);
    static void loadSelectionMaskSectorMatrixes();
    static void loadSelectionMaskSectorMatrixes(Engine::iXML* _matrix_xml,
                                                SELECTION_MASK_SECTOR_MATRIX& _matrix);
    // The matrix of a state; matrix 0 for a state no "m" names.
    static const SELECTION_MASK_SECTOR_MATRIX& getSelectionMaskSectorMatrix(eUnitState _state);
    // The id of a mask name, registering it with the next id when new.
    static Engine::Int getSelectionMaskId(const Engine::String& _mask);
    static Engine::Int getSelectionMatrixCount();
    const STATE_NAMES_TABLE& getStateNamesTable() const { return m_state_names; }
    const VIEW_STATES_MAP& getViewStates() const { return m_view_states; }

    // ---- types, upgrade levels and linked units ----
    cUnitTypePtr getUnitType();
    cUnitTypeCPtr getUnitType() const;
    const cUnitUpgrade* getCurrentUpgrade() const;
    Engine::Bool isCategoryOf(const Engine::WString& _category) const;
    Engine::Bool isCategoryOf(UnitCategoryId _category) const;
    Engine::Bool isTypeOf(UnitTypeId _type_id) const;
    Engine::Bool isTypeOf(const Engine::WString& _type) const;
    Engine::Bool isTypeOf(const std::set<Engine::WString>& _types) const;
    Engine::Int getUpgradeLevel() const { return m_upgrade_level; }
    Engine::Int getMaxUpgradeLevel() const { return m_max_upgrade_level; }
    void setMaxUpgradeLevel(Engine::Int _level) { m_max_upgrade_level = _level; }
    void setUpgradeLevel(Engine::Int _new_level, eUnitState _new_state, Engine::Bool _is_silently);
    void upgradeUnit(Engine::Bool _coordinate_slave_state_with_master);
    void degradeUnit(Engine::Bool _coordinate_slave_state_with_master);
    Engine::Bool setSlaveInCorrespondence(Engine::Bool _coordinate_slave_state_with_master);
    void getLinkedUnitsForWinksEffect(UNITS_LIST& _linked_units) const;
    Engine::Bool isBought() const { return m_bought; }
    void setBought(Engine::Bool _bought) { m_bought = _bought; }
    void addInsideUnits(cGameUnitPtr _unit);
    void removeInsideUnit(cGameUnitPtr _unit);
    void clearInsideUnits();
    void showInnerUnits(Engine::Bool _show);
    void youAreAddedInside(cGameUnitPtr _holder);
    void youAreRemovedFromInside();
    const UNITS_LIST& getInsideUnits() const { return m_inside_units; }
    cGameUnitPtr getHolder() const { return m_holder.lock(); }

    // ---- state, direction and position ----
    void setState(eUnitState _new_state);
    void finishState();
    eUnitState getState() const { return m_state; }
    eUnitState getPrevState() const { return m_prev_state; }
    // The name of the current state, as error texts give it.
    const Engine::WString& getStateName() const { return getUnitStateName(m_state); }
    // The view state of a state at the unit's upgrade level; none for the
    // hidden state and for a prototype the level names none for.
    cViewState* findState(eUnitState _state_index);
    void getUnitStates(Engine::UInt _up_level, std::vector<eUnitState>& _unit_states) const;
    Engine::Float getStateAminationLength(eUnitState _state);
    Engine::Float getCurrentStateAminationLength();
    // The view state the unit shows, or none.
    cViewState* getCurrentViewState() const { return m_bound_state; }
    // Hides the view state the unit shows and forgets it.
    void unbindStates();
    void deleteStates();
    void setDstAngle(Engine::Float _angle);
    Engine::Float getDstAngle() const { return m_dst_angle; }
    Engine::Float getDirectionAngle() const { return m_direction_angle; }
    void setDstPosition(const Engine::Vector2& _position);
    const Engine::Vector2& getMapPosition() const { return m_dst_position; }
    const Engine::Vector2& getDstPosition() const { return m_dst_position; }
    void updateSelectionMask();
    Engine::Int getCurrentSelectionMaskId() const { return m_selection_mask_id; }
    static Engine::Float getDirAngleWithPitchCorrection(Engine::Vector2 _v, Engine::Float _pitch);
    static Engine::Float getDirAngle(Engine::Vector2 _dir);
    static Engine::Float getDirAngleDegree(Engine::Float _x, Engine::Float _y);
    static Engine::Int getDirectionFromAngle(Engine::Float _angle_degree, Engine::Int _sectors);
    // Whether the unit's depth follows its position (false for previews),
    // and a depth added to every layer's.
    Engine::Bool getDeepFromPosition() const { return m_deep_from_position; }
    void setDeepFromPosition(Engine::Bool _v) { m_deep_from_position = _v; }
    Engine::Float getFixedDeep() const { return m_fixed_deep; }
    void setFixedDeep(Engine::Float _v) { m_fixed_deep = _v; }

    // ---- access points and blocked cells ----
    cAccessPoint& getAccessPoint(Engine::Int _index_ap);
    const cAccessPoint& getAccessPoint(Engine::Int _index_ap) const;
    POINTS_VECTOR& getAccessPoints();
    POINTS_VECTOR GetRandomAccessPoints();
    Engine::Int getFreeAccessPointForClient();
    bool isFreeAccessPoint(Engine::UInt _index_ap, bool _by_client_points);
    static void truncateAccessPoints(POINTS_VECTOR& _aps, bool _truncate_free,
                                     cAccessPoint::eSide _by_ap_type);
    static void truncateOddAccessPoints(POINTS_VECTOR& _aps, bool _truncate_odd);
    static void truncateAccessPointsWithCup(POINTS_VECTOR& _aps);
    static Engine::Int countBusyByClientAccessPoints(POINTS_VECTOR& _aps);
    static Engine::Int countAccessPointsByClass(const POINTS_VECTOR& _aps,
                                                cAccessPoint::eClass _ap_class);
    void assingAccessPoint(cGameUnitPtr _character, Engine::Int _index_ap);
    cAccessPoint::eState changeAccessPointState(cGameUnitPtr _character,
                                                cAccessPoint::eSide _ap_type,
                                                cAccessPoint::eState _new_state);
    Engine::Int getAccessPointWithClient(cGameUnitPtr _client);
    Engine::Int findLinkedAccessPoint(cGameUnitPtr _owner_unit, cAccessPoint::eSide _by_ap_type,
                                      cAccessPoint* _ap);
    Engine::Int getAccessPointWithOrderUnit(cGameUnitCPtr _order_unit) const;
    void discardAccessPoints();
    void generateAccessPointForStaff(Engine::Point2 _cell);
    void resetAllLinksOfAccessPoint();
    void copyAccessPoints(cGameUnitPtr _source_unit);
    void copySingleAccessPoint(cGameUnitPtr _source_unit, Engine::Int _access_point);
    void cloneAccessPointForWaiter(Engine::Int _access_point);
    void addBlockedCells(cCellsMap& _map, HASH_TO_CELL_MAP& _cells_hash);
    void removeBlockedCells(cCellsMap& _map, HASH_TO_CELL_MAP& _cells_hash);

    // ---- hot spots ----
    // The units that offer a hot spot now, by unique id.
    static UNITS_SET getHotSpotUnits();
    // The base's hot-spot sets over units of every class: offered, offered
    // and free, offered and worked on.
    static const UNITS_SET& getAllHotSpots();
    static const UNITS_SET& getFreeHotSpots();
    static const UNITS_SET& getProcessedHotSpots();
    // The element of a type in "HotSpots.xml"; empty for none.
    static const char* getHotSpotNodeName(eHotSpotType _type);
    void loadHotSpotXML(eHotSpotType _hotspot_tupe);
    void setPriority(Engine::Float _priority);
    void acceptProcessing(cStaffUnitPtr _staff);
    void returnProcessing(Engine::Bool _is_outer_reason);
    Engine::Float getDistanceToHotSpot(Engine::Vector2 _point);
    static eHotSpotCondition defineHSConditionByTable(cGameUnitCPtr _table);
    static eHotSpotCondition defineReplenishShowcaseHSConditionByBox(cGameUnitCPtr _box);
    void showCursorDiagnostics();
    void hideCursorDiagnostics();
    eHotSpotType getHotSpotType() const { return m_hot_spot_type; }
    Engine::Bool hasHotSpot() const { return m_has_hot_spot; }
    Engine::Float getPriority() const { return m_priority; }
    Engine::Int getPriorityLevel() const { return Engine::Int(m_priority); }
    Engine::Bool isProcessing() const { return m_processing; }
    eHotSpotCondition getHotSpotCondition() const { return m_hot_spot_condition; }
    cGameUnit* setHotSpotCondition(eHotSpotCondition _condition);
    void setProcessingStaff(cStaffUnitPtr _staff);
    const cStaffUnitPtr& getProcessingStaff() const { return m_processing_staff; }

    // ---- saved games ----
    void s_save(Engine::iFile& _saver);
    static cGameUnitPtr s_load(Engine::iFile& _loader);
    static cGameUnit* getUnitByName(const Engine::WString _name, const UNITS_SET& _units);
    // The units s_load finds by name: those registered when the snapshot is
    // taken, before the first header is read; cleared after the last.
    static void takeRegistrySnapshot();
    static void clearRegistrySnapshot();
    void restorePriorytyOfLoadedHotSpot();

    // ---- clicks, hover and upgrade buttons ----
    void setGlow(cViewStateButton* _item, Engine::Bool _glow);
    // The selection layer of the current view state, or none.
    cViewStateButton* getSelectionButton() const;
    Engine::Bool getClickability() const { return m_clickability; }
    void setClickability(Engine::Bool _flag);
    void setInactive(const Engine::Bool& _v);
    Engine::Int getAvailableFromStar(Engine::Int _current_star,
                                     Engine::Int _target_level_upgrade) const;
    sStarUpgrade& getStarUpgrade(Engine::Int _star) { return m_star_upgrades[_star]; }
    Engine::cTextButton* getNextUpgradeButton() const { return m_next_upgrade_btn; }
    Engine::cTextButton* getPrevUpgradeButton() const { return m_prev_upgrade_btn; }
    void createUpgradeButtons();
    void discardUpgradeButtons();
    void showhideUpgradeButtons();
    void endisUpgradeButton();
    static void s_onHoverUpgradeButton(Engine::cView* _btn);
    static void s_onUnhoverUpgradeButton(Engine::cView* _btn);
    static void s_onClickUpgradeButton(Engine::cView* _btn);

    // ---- winks (game_unit_wink.cpp) and the hot spot's glow ----
    // A wink fades the unit to the configured alpha and back (a mesh unit
    // hides and shows its layers instead) the configured number of times
    // while its upgrade effect plays, then runs the callback once. The glow
    // colour is only kept here.
    void wink();
    void processWinksEffect();
    void setWinksFinishedCallback(void* _data, fWinksFinished _callback);
    void setGlow(eHotSpotGlow _glow) { m_hot_spot_glow = _glow; }
    eHotSpotGlow getHotSpotGlow() const { return m_hot_spot_glow; }

    // ---- progress bar, state babble and diagnostics ----
    void updateBabble(const Engine::String& _icon_id, const Engine::WString& _tip);
    void setDiagnostics(const Engine::WString& _text);
    void showDiagnostics(Engine::Bool _show);
    cUnitProgress* getProgressBar() const { return m_progress; }
    Engine::cMultilineText* getDiagnosticsText() const { return m_diagnostics; }
    cBubbleAggregator* getBubbleAggregator() const { return m_bubble_aggregator; }

    // ---- tutorial target and outside selection ----
    // The unit the tutorial singles out, one for the whole game; published
    // (every unit's own work pauses) only when set while a tip paused the
    // game.
    static void setTutorTarget(cGameUnitPtr _tutor_target);
    static cGameUnitPtr getTutorTarget();
    static cGameUnit* getPublishedTutorTarget();
    cViewStateButton* getSelectionOfAccessPoint(Engine::Int _ap_idx);
    void setPositionAndDeepOfOutsideSelection();

    // The skin a client wears: an index into its skin textures, -1 for none.
    Engine::Int getSkinIdx() const { return m_skin_idx; }
    // The texture name of the skin; empty without one.
    Engine::String getSkin() const;

protected:
    // The per-object loader: name, levels, state hidden, then the type file.
    void createUnit(const Engine::WString& _id, Engine::Int _upgrade_level, Engine::Vector2 _pos,
                    Engine::Int _max_up_level);

    // Fields in declaration order.
    sStarUpgrade m_star_upgrades[kStarsCount];
    Engine::Int m_gender = 0;
    Engine::Bool m_alredy_loaded_destroyed = false;
    Engine::Bool m_destroyed = false;
    Engine::WString m_name;
    Engine::Int m_unique_id = 0;
    eUnitClass m_unit_class = 0;
    UnitTypeId m_type = kNoUnitId;
    eUnitState m_prev_state = US_HIDDEN;
    eUnitState m_state = US_IDLE;
    Engine::Int m_upgrade_level = 0;
    Engine::Int m_max_upgrade_level = -1;
    Engine::Float m_direction_angle = 0.0f;
    Engine::Vector2 m_dst_position;
    Engine::Float m_dst_angle = 0.0f;
    UNITS_LIST m_inside_units;
    cGameUnitWeakPtr m_holder;
    std::vector<FLOOR_CELLS> m_blocked_cells;
    std::vector<POINTS_VECTOR> m_access_points;
    Engine::Bool m_bought = false;
    Engine::Bool m_gone = false;
    Engine::Bool m_clickability = true;
    Engine::WString overlapping_unit;
    NAMES_LIST master_for;
    Engine::WString slave_of;
    NAMES_LIST level_master_for;
    Engine::WString level_slave_of;
    cViewState* m_bound_state = nullptr;
    STATE_NAMES_TABLE m_state_names;
    VIEW_STATES_MAP m_view_states;
    Engine::Int m_selection_mask_id = -1;
    Engine::Float m_fixed_deep = 0.0f;
    Engine::Bool m_deep_from_position = true;
    // The wink.
    Engine::Int m_winks_left = 0;
    Engine::Bool m_wink_second_half = false;
    Engine::Float m_wink_phase_time_left = 0.0f;
    Engine::cPyroEffect* m_upgrade_effect = nullptr;
    fWinksFinished m_winks_finished = nullptr;
    void* m_winks_finished_data = nullptr;
    eHotSpotGlow m_hot_spot_glow = 0;
    Engine::Vector2 hotspot_offset;
    Engine::Vector2 progress_offset;
    Engine::Vector2 capture_offset;
    Engine::Vector2 tip_offset;
    Engine::Vector2 state_babble_offset;
    // The same bubbles twice: as the base speaks to them (and owns them),
    // and as their own class for the kinds.
    iCharacterBubbles* m_bubbles = nullptr;
    cBubbleAggregator* m_bubble_aggregator = nullptr;
    Engine::cMultilineText* m_diagnostics = nullptr;
    Engine::Vector2 diagnostics_offset;
    Engine::cTextButton* m_next_upgrade_btn = nullptr;
    Engine::cTextButton* m_prev_upgrade_btn = nullptr;
    Engine::Vector2 next_upgrade_btn_offset;
    cUnitProgress* m_progress = nullptr;
    // The hot spot.
    eHotSpotType m_hot_spot_type = HST_None;
    Engine::Bool m_has_hot_spot = false;
    Engine::Float m_priority = 0.0f;
    Engine::Float m_priority_speed = 0.0f;
    cStaffUnitPtr m_processing_staff;
    Engine::Bool m_processing = false;
    Engine::Bool m_priority_growth = true;
    Engine::Bool m_priority_timed_growth = true;
    eHotSpotCondition m_hot_spot_condition = HSC_NoCondition;
    // The hot spot as it stood at the last save.
    eHotSpotType m_memorized_type = HST_None;
    Engine::Float m_memorized_priority = 0.0f;
    Engine::Float m_memorized_priority_speed = 0.0f;
    eHotSpotCondition m_memorized_condition = HSC_NoCondition;

    // The skin of a client (the view states read it).
    Engine::Int m_skin_idx = -1;
    std::vector<Engine::String> m_skins;

private:
    friend struct sUnitRegistryOrder;
    // Takes a unit that is going away out of the hovered-units list.
    static void forgetHoveredUnit(cGameUnit* _unit);
    // Breaks ties of the registry order; never reused.
    Engine::LongLong m_serial = 0;
};

// The units under the mouse, each once in order of arrival; the game core
// empties the list when a level object is built and shows the arrow cursor
// while it is empty.
void clearHoveredUnits();
Engine::Bool isAnyUnitHovered();

// The number of café levels (stars), whatever the level data say.
inline Engine::Int getStarsCount()
{
    return cGameUnit::kStarsCount;
}
