#pragma once
// A product on the floor: a drink or a dessert, made hidden with an order,
// prepared at the devices, carried, set on tables, cooled and thrown away.
// A paper order on the waiter table is a product unit as well.
//
// While its thermometer shows, the product cools: the thermometer falls from
// 1 to 0 over the product's cooling time (Game.xml's drink_time, cake_time or
// icecream_time; 0 for any other product), a drink steams until its last
// 0.3 s, and a product that cooled out turns trash: a cold-drink or flies
// effect, its job withdrawn, its table dirty. Taking it off the table stops
// the cooling where it stands.

#include <set>
#include <vector>

#include "units/static_unit.h"

class iPlayerHand;

// Categories "drink" and "product", unit class 18.
class cProductUnit : public cStaticUnit
{
public:
    // Products that offer a job (ready products and paper orders), by
    // unique id.
    using PRODUCTS_SET = std::set<cProductUnit*, sUnitRegistryOrder>;

    cProductUnit(UnitTypeId _type, Engine::cView* _parent);
    ~cProductUnit() noexcept(false) override;

    // ---- ingredients and who made it ----
    // Adds an ingredient the product does not hold yet while it holds fewer
    // than three; whether it was added.
    Engine::Bool addIngredient(const Engine::WString& _ingred);
    Engine::Bool hasIngredients() const;
    // The ingredients in the order they were added.
    const std::vector<Engine::WString>& getIngredients() const { return m_ingredients; }
    // The list becomes a copy of _ingredients, in their order (a paper order
    // takes those of the drink made for it).
    void setIngredients(const std::vector<Engine::WString>& _ingredients)
    {
        m_ingredients = _ingredients;
    }
    // The player took the product from its device himself; a served drink
    // counts as the player's then.
    void setByPlayer(Engine::Bool _by_player) { m_by_player = _by_player; }
    Engine::Bool isByPlayer() const { return m_by_player; }
    // Same type and level; or, one of them at level 0, its ingredients are
    // exactly those of the other's level.
    Engine::Bool isEqual(cGameUnitPtr _unit) override;

    // ---- cooling ----
    // No cooling has happened: devices and boxes take back only these.
    Engine::Bool isFresh() const { return m_time_left == m_cooling_time; }
    Engine::Float getCoolingTime() const { return m_cooling_time; }
    Engine::Float getTimeLeft() const { return m_time_left; }
    // The thermometer over the product (and a drink's steam): the product is
    // shown, enabled, and cools from where it stood.
    void showThermo();
    // Takes the thermometer away; the cooling stops. Nothing without one.
    void hideThermo();
    Engine::Bool hasThermo() const { return getProgressBar() != nullptr; }
    // The thermometer and, for a drink, the steam ("ui/thermo.xml",
    // "Effects/hot-coffe.xml").
    void progressOn(Engine::Bool _inverse) override;
    // Stops and discards the steam or trash effect.
    void resetEffect();
    Engine::cPyroEffect* getEffect() const { return m_effect; }
    const Engine::Vector2& getEffectOffset() const { return m_effect_offset; }
    // Cooled out: state trash, its job withdrawn (kept while a saved game
    // loads), the table it stands on dirty unless it offers a job already,
    // the cold-drink or flies effect, and one more damaged product award.
    void makeTrash();
    // The frame's cooling.
    void process() override;

    // ---- clicks ----
    // Empty hand: the table hands the product to the player (a product on no
    // table starts the player's work at its holder). Product in hand: a paper
    // order whose recipe the held product matches becomes that product.
    // Garbage in hand: trash goes into the hand.
    void onClicked(cPlayerUnitPtr _player) override;
    Engine::Bool isOverlayableAndClickable() const override;

    // ---- jobs ----
    // The unit's own, and the registry of open jobs kept with it.
    void createHotSpot(eHotSpotType _hopspot_type) override;
    void deleteHotSpot(Engine::Bool _is_outer_reason) override;
    void onProcessing() override;
    // The level's suitability of the staff member for the product's job.
    Engine::Float getSuitability(cStaffUnitPtr _staff) override;
    // The class's three hot-spot sets: offered, free, worked on.
    static const PRODUCTS_SET& getAllHotSpots();
    static const PRODUCTS_SET& getFreeHotSpots();
    static const PRODUCTS_SET& getProcessedHotSpots();
    // Thermometer, effect, and a job nobody works on go; the time left stays.
    void cancel() override;

    // ---- saved games ----
    // After the static unit's record: the ingredients (count, then each as
    // its byte count and UTF-16 text with a zero unit), time left, by player.
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;
    // The saved job comes back (with the thermometer unless a paper order);
    // trash without a job is made trash again.
    void post_load() override;

private:
    // The player's drop on a paper order: a held product of its type whose
    // ingredients match the order's recipe becomes the order's product.
    void fillOrderLabel(iPlayerHand& _hand);

    std::vector<Engine::WString> m_ingredients;
    Engine::Float m_cooling_time = 0.0f;
    Engine::Float m_time_left = 0.0f;
    Engine::Bool m_by_player = false;
    Engine::cPyroEffect* m_effect = nullptr;
    Engine::Vector2 m_effect_offset;
};
