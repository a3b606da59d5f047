#pragma once
// A client type: besides the common type values, what the client generator
// sets from its client entries (weights, rank, mood values, speed, tip
// factor) and the order templates of the current café level, from which each
// client's order is drawn by weight.

#include <vector>

#include "base/math_types.h"
#include "orders/order.h"
#include "units/unit_type.h"

class cClientUnitType : public cUnitType
{
public:
    using ORDER_TEMPLATES = std::vector<cOrder::sOrderTemplate>;

    std::unique_ptr<cUnitUpgrade> createUpgrade() const override;

    // The templates of the running level's café level: the children of
    // "Orders"/"Shop<level>" of the client entry. Fails, changing nothing,
    // while there is no level object.
    void loadOrders(Engine::iXML* _xml_doc);
    // The same for a café level given. A missing "Orders" or "Shop<level>"
    // leaves no templates, so no stale order of another café level is drawn.
    void loadOrders(Engine::iXML* _xml_doc, Engine::Int _shop_level);
    // A template index drawn by weight with the engine's generator; 0 when the
    // weights add up to 0, which is no valid index for a type without templates.
    Engine::Int getRandomOrderIndex() const;
    // The index that a draw of r (0 <= r < total weight) selects: the first
    // whose running weight sum is above r; 0 when there is none.
    Engine::Int findOrderIndex(Engine::Int _r) const;

    const ORDER_TEMPLATES& getOrderTemplates() const { return m_order_templates; }
    Engine::Int getTotalWeight() const { return m_total_weight; }

    Engine::Int getShopWeight() const { return m_shop_weight; }
    void setShopWeight(Engine::Int _weight) { m_shop_weight = _weight; }
    Engine::Int getDayWeight() const { return m_day_weight; }
    void setDayWeight(Engine::Int _weight) { m_day_weight = _weight; }
    std::vector<Engine::Int>& getPartWeights() { return m_part_weights; }
    Engine::UInt getRank() const { return m_rank; }
    void setRank(Engine::UInt _rank) { m_rank = _rank; }
    Engine::Bool isFrequenter() const { return m_frequenter; }
    void setFrequenter(Engine::Bool _frequenter) { m_frequenter = _frequenter; }
    const Engine::Point2& getStartPleasureRange() const { return m_start_pleasure_range; }
    void setStartPleasureRange(const Engine::Point2& _range) { m_start_pleasure_range = _range; }
    Engine::Float getTimePerPleasure() const { return m_time_per_pleasure; }
    void setTimePerPleasure(Engine::Float _time) { m_time_per_pleasure = _time; }
    Engine::Float getTipFactor() const { return m_tip_factor; }
    void setTipFactor(Engine::Float _factor) { m_tip_factor = _factor; }
    Engine::Float getMoveSpeed() const { return m_move_speed; }
    void setMoveSpeed(Engine::Float _speed) { m_move_speed = _speed; }

private:
    Engine::Int m_shop_weight = 0;
    Engine::Int m_day_weight = 0;
    std::vector<Engine::Int> m_part_weights;
    Engine::UInt m_rank = 0;
    Engine::Bool m_frequenter = false;
    Engine::Point2 m_start_pleasure_range = Engine::Point2(3, 8);
    Engine::Float m_time_per_pleasure = 10.0f;
    Engine::Float m_tip_factor = 1.0f;
    ORDER_TEMPLATES m_order_templates;
    Engine::Int m_total_weight = 0;
    Engine::Float m_move_speed = 5.0f;
};

using cClientUnitTypePtr = boost::shared_ptr<cClientUnitType>;
