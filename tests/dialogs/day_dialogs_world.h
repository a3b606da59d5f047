#pragma once
// A level of one rug on the game's own Game.xml (its week-day names and
// music fade time), its own day-dialog layouts and sounds, driven by logic
// steps of 0.01 s under scripted input; the day's figures are set directly
// in the level's books.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "clients/generator.h"
#include "effects/game_sounds.h"
#include "frontend/log_load.h"
#include "level/cafe_ledger.h"
#include "level/game.h"
#include "level_world.h"
#include "ui/button.h"

namespace DayDialogsTest
{

using namespace Engine;

// The level's books, written by a test.
struct sBooks : cCafeLedger
{
    static void set(cCafeLedger& _books, Int cCafeLedger::*_field, Int _value)
    {
        _books.*_field = _value;
    }
    static void setPleasure(cCafeLedger& _books, Float _sum)
    {
        _books.*(&sBooks::m_pleasure_sum) = _sum;
    }
    static constexpr Int cCafeLedger::*kGoal = &sBooks::m_day_clients_count;
    static constexpr Int cCafeLedger::*kGlobalScore = &sBooks::m_global_score;
    static constexpr Int cCafeLedger::*kExpenses = &sBooks::m_total_expenses;
    static constexpr Int cCafeLedger::*kSalaries = &sBooks::m_staff_salaries;
    static constexpr Int cCafeLedger::*kSatisfied = &sBooks::m_satisfied_today;
    static constexpr Int cCafeLedger::*kUnsatisfied = &sBooks::m_unsatisfied_today;
    static constexpr Int cCafeLedger::*kPlayerDrinks = &sBooks::m_player_drinks;
    static constexpr Int cCafeLedger::*kWeekNumber = &sBooks::m_week_number;
    static constexpr Int cCafeLedger::*kDayNumber = &sBooks::m_day_number;
};

constexpr std::uint8_t kEscapeKey = 1;
constexpr std::uint8_t kEnterKey = 28;

class DayDialogsWorld : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        writeDemoGame();
    }
    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        // The catalogue makes its sounds before the recording service stands in.
        m_game_sounds = std::make_unique<cGameSounds>();
        startSounds();
    }
    void TearDown() override
    {
        endLevel();
        m_game_sounds.reset();
        LevelTest::LevelWorld::TearDown();
    }

    // A level on day index _day of the game, built, its day running.
    cGame& dayOn(Int _day, Int _clients = 0)
    {
        setModeProfileInt(u"WeekNumber", _day / 7);
        setModeProfileInt(u"DayNumber", _day % 7);
        cGame& game =
            build([_clients](cGame& _game) { _game.getGenerator()->setClientsNumber(_clients); });
        // The first day of the game opens on the new-day dialog; a later one,
        // or one at a later café level, behind the balance panel.
        if (_day == 0 && game.getShopLevel() == 0)
            startDay(game);
        else
        {
            game.startGame_step1();
            game.startGame_step21();
            game.startGame_step22();
            game.startGame_step3();
        }
        return game;
    }
    void steps(int _count)
    {
        for (int i = 0; i < _count; ++i)
            step();
    }
    // A click as the button's own handler takes it; none installed: nothing.
    static void click(cButtonPrototype* _button)
    {
        if (_button->getClickCallback())
            _button->getClickCallback()(_button);
    }
    // After the level ended: steps until the next one is built and shown,
    // which the test then owns.
    Bool stepToTheNextLevel()
    {
        for (int i = 0; i < 1000; ++i)
        {
            step();
            cGame* game = getGame();
            if (game && !getLogLoad() && game->isVisible())
            {
                m_game = game;
                return true;
            }
        }
        return false;
    }
    Bool played(const std::string& _path) const
    {
        return std::find(m_sounds->played.begin(), m_sounds->played.end(), _path) !=
               m_sounds->played.end();
    }

private:
    std::unique_ptr<cGameSounds> m_game_sounds;
};

}  // namespace DayDialogsTest
