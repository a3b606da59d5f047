// Every place of the demo level where a character stands or sits, on every
// café level, with every bubble the character can show there, as the game
// places them: the level built from the shipped data, one client and one
// staff member put on each place as the game puts them (a cell's centre, a
// table's seat, a rest point's offset), and the bubble aggregator of each
// asked for each display. Every bubble lies inside the 800 x 600 picture and
// clear of the HUD, whose views are the level's own; every unit and every
// view of the HUD lies inside the picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "client_world.h"
#include "clients/bubble_aggregator.h"
#include "clients/speech_bubble.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "orders/order.h"
#include "staff/staff_unit.h"
#include "units/character_unit.h"
#include "units/hot_spot_types.h"
#include "units/product_unit.h"
#include "units/unit_type.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

constexpr Float kScreenWidth = 800.0f;
constexpr Float kScreenHeight = 600.0f;
constexpr Int kCafeLevels = 5;

// Where a character is put on the level.
struct sPlace
{
    std::string name;
    Vector2 at;
    Bool staff = false;
    // A seat of a table: the client sits there, facing along the look.
    Bool seated = false;
    eHotSpotCondition condition = HSC_NoCondition;
    Vector2 look;
    // Orders are taken and told there: at the seats of the tables, beside
    // them and at the wifi.
    Bool orders = false;
};

sPlace standing(const std::string& _name, Vector2 _at, Bool _staff = false, Bool _orders = false)
{
    sPlace place;
    place.name = _name;
    place.at = _at;
    place.staff = _staff;
    place.orders = _orders;
    return place;
}

// A view that shows, and its rectangle on the screen.
struct sShown
{
    std::string what;
    Rect rect;
};

std::string narrow(const WString& _text)
{
    return toUTF8(_text);
}

std::string describe(const Rect& _rect)
{
    std::ostringstream out;
    out << "(" << _rect.left << ", " << _rect.top << ") .. (" << _rect.right << ", " << _rect.bottom
        << ")";
    return out.str();
}

Bool inside(const Rect& _rect)
{
    return _rect.left >= 0.0f && _rect.top >= 0.0f && _rect.right <= kScreenWidth &&
           _rect.bottom <= kScreenHeight;
}

Bool overlap(const Rect& _a, const Rect& _b)
{
    return _a.left < _b.right && _b.left < _a.right && _a.top < _b.bottom && _b.top < _a.bottom;
}

std::string viewName(const cView* _view)
{
    if (dynamic_cast<const cBubbleAggregator::cShowOrder*>(_view))
        return "order bubble";
    if (dynamic_cast<const cBubble*>(_view))
        return "icon bubble";
    return "view";
}

// The views of _view's subtree that show, with a size: those of the
// character's body (its view-state layers) apart, or only those.
void shownViews(cView* _view, Bool _body, std::vector<sShown>& _found, const std::string& _what)
{
    for (cView* child : _view->getChildren())
    {
        if (!child->isVisible())
            continue;
        const Bool layer = dynamic_cast<cViewStateButton*>(child) != nullptr;
        if (layer != _body)
            continue;
        const std::string what = _what.empty() ? viewName(child) : _what;
        if (auto* control = dynamic_cast<cControl*>(child))
        {
            const Vector2& size = control->getSize();
            if (size.x > 0.0f && size.y > 0.0f)
                _found.push_back({what, control->getBoundingRect()});
        }
        shownViews(child, false, _found, what);
    }
}

class DemoPlaces : public ClientTest::ClientWorld
{
protected:
    // The HUD's views that show, by their layout names where they have one.
    std::vector<sShown> hudViews(cGame& _game)
    {
        std::vector<sShown> found;
        cLevelUI* hud = _game.getLevelUI();
        EXPECT_TRUE(hud);
        if (hud)
            shownViews(hud, false, found, "");
        EXPECT_FALSE(found.empty());
        return found;
    }

    // Every place of every unit's points at every upgrade level: the cells
    // of the floor a client or a staff member stands on, the seats of the
    // tables, the places the points of a marker put a character at, and the
    // entrance where clients come in.
    static std::vector<sPlace> places(cGame& _game)
    {
        std::vector<sPlace> found;
        for (const auto& [id, unit] : _game.getUnitsMap())
        {
            if (!unit || boost::dynamic_pointer_cast<cCharacterUnit>(unit))
                continue;
            const std::string name = narrow(id);
            const cUnitTypePtr type = unit->getUnitType();
            if (type && type->getName() == u"entrance")
                found.push_back(standing(name + " (entrance)", unit->getPosition()));
            const Bool table = unit->isCategoryOf(u"table");
            const Bool orders = table || (type && type->getName() == u"wifi");
            const auto& levels = unit->getAccessPointsTable();
            for (std::size_t level = 0; level < levels.size(); ++level)
                for (std::size_t i = 0; i < levels[level].size(); ++i)
                {
                    const cAccessPoint& point = levels[level][i];
                    const std::string at =
                        name + " level " + std::to_string(level) + " point " + std::to_string(i);
                    if (_game.isCellPresent(point.client_cell))
                        found.push_back(standing(at + " client cell",
                                                 _game.cellCenterPoint(point.client_cell), false,
                                                 orders && !table));
                    if (_game.isCellPresent(point.staff_cell))
                        found.push_back(standing(at + " staff cell",
                                                 _game.cellCenterPoint(point.staff_cell), true,
                                                 orders));
                    if (point.ap_class != 0 || point.seat_offset == Vector2(0.0f, 0.0f))
                        continue;
                    if (table)
                    {
                        sPlace seat = standing(
                            at + " seat", unit->getPosition() + point.seat_offset, false, true);
                        seat.seated = true;
                        seat.condition = cGameUnit::defineHSConditionByTable(
                            boost::dynamic_pointer_cast<cTableUnit>(unit));
                        seat.look = point.seat_look;
                        found.push_back(seat);
                        continue;
                    }
                    // A marker's points: a resting staff member or a band
                    // member stands at the offset from the marker.
                    const Vector2 place = unit->getMapPosition() + point.seat_offset;
                    found.push_back(standing(at + " place (client)", place, false, orders));
                    found.push_back(standing(at + " place (staff)", place, true));
                }
        }
        return found;
    }

    cOrderPtr orderOf(UInt _items)
    {
        static const char16_t* const kTypes[] = {u"CoffeeEspresso", u"Cake", u"Icecream"};
        cOrderPtr order(new cOrder(cGameUnitPtr()));
        for (UInt i = 0; i < _items; ++i)
        {
            cProductUnitPtr product = cOrder::createOrderComponent(
                WString(u"places_product_") + toWString(Int(m_products.size())), kTypes[i], 0);
            EXPECT_TRUE(product);
            m_products.push_back(product);
            order->addOrderItem(product);
        }
        m_orders.push_back(order);
        return order;
    }

    // What shows over the character once the display was asked for.
    template <class F>
    void look(const cCharacterUnitPtr& _character, const std::string& _display, F _show,
              std::vector<std::pair<std::string, sShown>>& _found)
    {
        cBubbleAggregator& bubbles = *_character->getBubbleAggregator();
        bubbles.hide(true, false, true);
        _show(bubbles);
        std::vector<sShown> shown;
        shownViews(_character.get(), false, shown, "");
        for (sShown& view : shown)
            _found.emplace_back(_display, view);
    }

    // The character put on the place as the game puts it there.
    static void put(const cCharacterUnitPtr& _character, const sPlace& _place)
    {
        _character->setDstPosition(_place.at);
        _character->setHotSpotCondition(_place.condition);
        _character->setState(US_IDLE);
        if (_place.seated)
            _character->setDirectionAngle(_place.look, false);
    }

    // Every display of a client on the place.
    std::vector<std::pair<std::string, sShown>> clientDisplays(const cClientUnitPtr& _client,
                                                               const sPlace& _place)
    {
        std::vector<std::pair<std::string, sShown>> found;
        put(_client, _place);
        const Int screen_x = Int(_place.at.x);
        for (UInt items = 1; items <= 3 && _place.orders; ++items)
        {
            const cOrderPtr order = orderOf(items);
            _client->setClientOrder(order);
            const std::string count = std::to_string(items) + " products";
            look(
                _client, "thought order, " + count,
                [&](cBubbleAggregator& _b) { _b.showOrder(_client, true, 0, false); }, found);
            look(
                _client, "spoken order, " + count,
                [&](cBubbleAggregator& _b) { _b.showOrder(_client, false, screen_x, false); },
                found);
        }
        if (_place.orders)
        {
            const cOrderPtr order = orderOf(1);
            _client->setClientOrder(order);
            const cProductUnitPtr handed =
                cOrder::createOrderComponent(u"places_handed", u"Cake", 0);
            m_products.push_back(handed);
            look(
                _client, "wrong product",
                [&](cBubbleAggregator& _b)
                { _b.showPartiallyAcceptedOrderItem(handed, _client, order->getItems()[0], 0.5f); },
                found);
        }
        look(
            _client, "waiting for the courier",
            [&](cBubbleAggregator& _b) { _b.showWaitOrderIcon(_client, 10.0f); }, found);
        for (const Bool mood : {false, true})
        {
            cBubbleAggregator& bubbles = *_client->getBubbleAggregator();
            if (mood)
            {
                bubbles.createMood(_client);
                bubbles.setSpeaker(_client);
            }
            const std::string with = mood ? " over the mood" : "";
            for (const cBubble::eBubbleType icon :
                 {cBubble::BT_Hello, cBubble::BT_Answer, cBubble::BT_Babble, cBubble::BT_Ask,
                  cBubble::BT_WTF, cBubble::BT_WTF2, cBubble::BT_MoodExhausted})
                look(
                    _client, "icon " + std::to_string(icon) + with,
                    [&](cBubbleAggregator& _b) { _b.showIcon(_client, icon); }, found);
            if (mood)
            {
                look(
                    _client, "mood",
                    [&](cBubbleAggregator& _b)
                    {
                        _b.setSpeaker(_client);
                        _b.updateMood(false);
                    },
                    found);
                bubbles.deleteMood();
            }
        }
        _client->getBubbleAggregator()->hide(true, false, true);
        return found;
    }

    std::vector<std::pair<std::string, sShown>> staffDisplays(const cStaffUnitPtr& _staff,
                                                              const cClientUnitPtr& _client,
                                                              const sPlace& _place)
    {
        std::vector<std::pair<std::string, sShown>> found;
        put(_staff, _place);
        for (const cBubble::eBubbleType icon :
             {cBubble::BT_Hello, cBubble::BT_Babble, cBubble::BT_Ask, cBubble::BT_WTF,
              cBubble::BT_WTF2, cBubble::BT_Lazy})
            look(
                _staff, "icon " + std::to_string(icon),
                [&](cBubbleAggregator& _b) { _b.showIcon(_staff, icon); }, found);
        for (UInt items = 1; items <= 3 && _place.orders; ++items)
        {
            _client->setClientOrder(orderOf(items));
            look(
                _staff, "answer, " + std::to_string(items) + " products",
                [&](cBubbleAggregator& _b) { _b.showOrder(_client, true, 0, false); }, found);
        }
        _staff->getBubbleAggregator()->hide(true, false, true);
        return found;
    }

    // The body of the character on the place.
    static std::vector<sShown> body(const cCharacterUnitPtr& _character)
    {
        std::vector<sShown> shown;
        shownViews(_character.get(), true, shown, "body");
        return shown;
    }

    void checkCafeLevel(Int _cafe_level)
    {
        cGame& game = buildOn(0, _cafe_level);
        const std::vector<sShown> hud = hudViews(game);
        for (const sShown& view : hud)
            EXPECT_TRUE(inside(view.rect))
                << "a view of the HUD " << describe(view.rect) << " is outside the picture";
        for (const auto& [id, unit] : game.getUnitsMap())
        {
            if (!unit || !unit->isVisible() || boost::dynamic_pointer_cast<cCharacterUnit>(unit))
                continue;
            std::vector<sShown> shown;
            shownViews(unit.get(), true, shown, "look");
            for (const sShown& view : shown)
                EXPECT_TRUE(inside(view.rect)) << "unit " << narrow(id) << ": its look "
                                               << describe(view.rect) << " is outside the picture";
        }

        // The staff member's order bubbles are never moved: one serves every
        // place. A client's speech bubble keeps the place it last had: every
        // place has a client of its own.
        const cStaffUnitPtr staff =
            boost::dynamic_pointer_cast<cStaffUnit>(game.getUnitById(u"BaristaWoman"));
        const cClientUnitPtr teller = client(u"places_teller");
        ASSERT_TRUE(staff && teller);
        const std::vector<sPlace> all = places(game);
        EXPECT_GT(all.size(), 60u);
        for (const sPlace& place : all)
        {
            const std::string where = place.name + " at (" + std::to_string(Int(place.at.x)) +
                                      ", " + std::to_string(Int(place.at.y)) + ")";
            const WString id = WString(u"places_client_") + toWString(Int(m_clients.size()));
            const cClientUnitPtr guest = place.staff ? cClientUnitPtr() : client(id.c_str());
            const cCharacterUnitPtr who =
                place.staff ? cCharacterUnitPtr(staff) : cCharacterUnitPtr(guest);
            ASSERT_TRUE(who);
            const auto displays =
                place.staff ? staffDisplays(staff, teller, place) : clientDisplays(guest, place);
            for (const sShown& view : body(who))
                EXPECT_TRUE(inside(view.rect)) << where << ": the character " << describe(view.rect)
                                               << " is outside the picture";
            for (const auto& [display, view] : displays)
            {
                EXPECT_TRUE(inside(view.rect))
                    << where << ", " << display << ": the " << view.what << " "
                    << describe(view.rect) << " is outside the picture";
                const auto covering =
                    std::find_if(hud.begin(), hud.end(),
                                 [&](const sShown& _hud) { return overlap(view.rect, _hud.rect); });
                if (covering != hud.end())
                    ADD_FAILURE() << where << ", " << display << ": the " << view.what << " "
                                  << describe(view.rect) << " is under the HUD's view "
                                  << describe(covering->rect);
            }
        }
        for (cClientUnitPtr& made : m_clients)
        {
            made->terminate();
            made.reset();
        }
        m_clients.clear();
        m_products.clear();
        m_orders.clear();
        endLevel();
    }

    std::vector<cProductUnitPtr> m_products;
    std::vector<cOrderPtr> m_orders;
};

// One café level at a time: the units bought later stand elsewhere.
class DemoPlacesOfCafeLevel : public DemoPlaces, public ::testing::WithParamInterface<Int>
{
};

TEST_P(DemoPlacesOfCafeLevel, EveryBubbleOnEveryPlaceShowsInsideThePictureAndClearOfTheHud)
{
    checkCafeLevel(GetParam());
}

INSTANTIATE_TEST_SUITE_P(CafeLevels, DemoPlacesOfCafeLevel, ::testing::Range(0, kCafeLevels));

}  // namespace
