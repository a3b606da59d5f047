#pragma once
// The "JobPriorities" block of the test Game.xml files: every job equally
// important to every role, so that a test's hot spots alone decide the
// search; and the splice that gives a Game.xml a suite's own block instead.

#include <string>

namespace TestSupport
{

// Ends with a line break, indented to sit directly under <Game>.
inline const char* const kEveryJobAlike = R"(  <JobPriorities>
    <Barista>
      <Job Job="MakeOrder" Importance="1"/>
      <Job Job="WaitOrder" Importance="1"/>
      <Job Job="WaitBill" Importance="1"/>
      <Job Job="ReplenishShowcase" Importance="1"/>
      <Job Job="DirtyTable" Importance="1"/>
      <Job Job="ReadyProduct" Importance="1"/>
      <Job Job="DrinkDevice" Importance="1"/>
    </Barista>
    <Waiter>
      <Job Job="MakeOrder" Importance="1"/>
      <Job Job="WaitOrder" Importance="1"/>
      <Job Job="WaitBill" Importance="1"/>
      <Job Job="ReplenishShowcase" Importance="1"/>
      <Job Job="DirtyTable" Importance="1"/>
      <Job Job="ReadyProduct" Importance="1"/>
      <Job Job="DrinkDevice" Importance="1"/>
    </Waiter>
    <Courier>
      <Job Job="MakeOrder" Importance="1"/>
      <Job Job="WaitOrder" Importance="1"/>
      <Job Job="WaitBill" Importance="1"/>
      <Job Job="ReplenishShowcase" Importance="1"/>
      <Job Job="DirtyTable" Importance="1"/>
      <Job Job="ReadyProduct" Importance="1"/>
      <Job Job="DrinkDevice" Importance="1"/>
    </Courier>
    <Musician>
      <Job Job="MakeOrder" Importance="1"/>
      <Job Job="WaitOrder" Importance="1"/>
      <Job Job="WaitBill" Importance="1"/>
      <Job Job="ReplenishShowcase" Importance="1"/>
      <Job Job="DirtyTable" Importance="1"/>
      <Job Job="ReadyProduct" Importance="1"/>
      <Job Job="DrinkDevice" Importance="1"/>
    </Musician>
    <Player>
      <Job Job="MakeOrder" Importance="1"/>
      <Job Job="WaitOrder" Importance="1"/>
      <Job Job="WaitBill" Importance="1"/>
      <Job Job="ReplenishShowcase" Importance="1"/>
      <Job Job="DirtyTable" Importance="1"/>
      <Job Job="ReadyProduct" Importance="1"/>
      <Job Job="DrinkDevice" Importance="1"/>
    </Player>
  </JobPriorities>
)";

// _game without its "JobPriorities" block, if it has one, and with
// _settings added as the last children of <Game>.
inline std::string withJobPriorities(std::string _game, const std::string& _settings)
{
    const std::size_t begin = _game.find("<JobPriorities");
    if (begin != std::string::npos)
    {
        const std::string close = "</JobPriorities>";
        const std::size_t end = _game.find(close, begin);
        _game.erase(begin, end + close.size() - begin);
    }
    _game.insert(_game.rfind("</Game>"), _settings);
    return _game;
}

}  // namespace TestSupport
