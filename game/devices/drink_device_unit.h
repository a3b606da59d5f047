#pragma once
// A drink machine: it prepares cups of its drink in a timed cycle and keeps
// them ready until someone takes one.
//
// A cycle has two phases. In the prepare phase the machine works while the
// progress picture above it fills; in the work phase the picture runs back
// down and the ready cups appear one by one, as many as the machine's level
// plus one, never more than it can hold. A saved day keeps the cycle where it
// was: a loaded machine goes on with the phase, its time left and its
// progress picture as they were, with the cups it had.
//
// While the machine holds no cup it offers staff its own job (a hot spot of
// type DrinkDevice), which only baristas at level 2 take.

#include <set>

#include "devices/device_unit.h"

namespace Engine
{
class cPicture;
}
class cDeviceUnitUpgrade;

// Category "drink_device", unit class 12.
class cDrinkDeviceUnit : public cDeviceUnit
{
public:
    // Machines that offer their job, by unique id.
    using FREE_HOT_SPOTS = std::set<cDrinkDeviceUnit*, sUnitRegistryOrder>;

    cDrinkDeviceUnit(UnitTypeId _type, Engine::cView* _parent);
    ~cDrinkDeviceUnit() noexcept(false) override;

    // ---- overrides, in the unit's table order ----
    // The unit's frame work; then, unless the tutorial holds the units, the
    // current step of the cycle.
    void process() override;
    // The static record, then the cups amount (4 bytes), then, only while
    // the machine cycles, the cycle (saveCycle).
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    // The cups shown; a machine that cycles goes on at work, offering its
    // job only if it did when saved; an idle one offers it again when empty.
    void post_load() override;
    // An idle machine must draw its cups: its view state needs a "cups"
    // layer.
    void onStateChanged() override;
    // No cups; the job offered.
    void onStartLevel() override;
    void onClicked(cPlayerUnitPtr _player) override;
    // Abandons the cycle: idle, the progress picture back at its start; the
    // cups stay, and the job goes unless a staff member is on its way. The
    // cancel of a save keeps the cycle for the record.
    void cancel() override;
    void createHotSpot(eHotSpotType _hopspot_type) override;
    void deleteHotSpot(Engine::Bool _is_outer_reason) override;
    void onProcessing() override;
    // Baristas at level 2 only.
    Engine::Float getSuitability(cStaffUnitPtr _staff) override;
    // The type file, then the progress picture from "MakeDrinkProgress".
    void loadUnitXML(Engine::iXML* _unit_xml) override;
    // With an empty hand or a product in it, unless a staff member is being
    // dragged.
    Engine::Bool isOverlayableAndClickable() const override;

    // ---- the cycle ----
    void startWorkDevice();
    // The device is in state work.
    Engine::Bool isWork() const;

    // ---- the ready cups ----
    // The cups stand on the device as a number only; a cup becomes a product
    // unit when someone takes it.
    Engine::Int getCupsAmount() const { return m_cups_amount; }
    // Room for one more cup: a device holds its level plus one.
    Engine::Bool hasFreeSpace();
    // One more cup; the callers keep to the capacity.
    void addCupUnit();
    // One cup taken off as a new product unit "cup_from_device" of the drink
    // the device makes; none when the device is empty.
    cProductUnitPtr getCupUnit();
    void updateCupsView();
    void updateDiagnostics();

    // The class's three hot-spot sets: offered, free, worked on.
    static const FREE_HOT_SPOTS& getAllHotSpots();
    static const FREE_HOT_SPOTS& getFreeHotSpots();
    static const FREE_HOT_SPOTS& getProcessedHotSpots();
    // The picture that shows the cycle's progress; the device's child.
    Engine::cPicture* getProgressPicture() const { return m_progress_picture; }
    // Seconds left in the current phase.
    Engine::Float getPhaseTimeLeft() const { return m_phase_timer; }
    // Whether a cycle runs (a step is set).
    Engine::Bool isCycling() const { return m_current_step != nullptr; }

private:
    using fStep = void (cDrinkDeviceUnit::*)();

    // The cycle's part of the record, written only while a step is set: the
    // phase (Int: 1 prepare, 2 work), the phase's time left, the work time,
    // and the progress picture's length and animation position (Floats).
    void saveCycle(Engine::iFile& _saver);
    // A record that ends at the cups amount (the next unit's tag follows, as
    // in every file of a game that did not save the cycle, or the file ends)
    // holds none: the steps are cleared. A phase of another value, or a time
    // that is not a finite number (a length or work time below 0), is a
    // damaged file.
    void loadCycle(Engine::iFile& _loader);
    void waitPlayingAnimation();
    void endPrepareDevice();
    void processWorkDevice();
    void endWorkDevice();
    void clearSteps();
    // Counts the phase timer down by the frame; whether the phase is over.
    Engine::Bool tickPhaseTimer();
    // The longer of the level's time and the current state's animation.
    Engine::Float phaseLength(Engine::Float _level_time);
    void showTutorialTipsAfterCycle();
    void showTutorialTipsOnClick();
    const cDeviceUnitUpgrade* getDeviceUpgrade() const;
    const Engine::WString& getProduce() const;

    Engine::cPicture* m_progress_picture = nullptr;
    fStep m_current_step = nullptr;
    fStep m_next_step = nullptr;
    Engine::Float m_phase_timer = 0.0f;
    Engine::Float m_work_time = 0.0f;
    Engine::Int m_cups_amount = 0;
};
