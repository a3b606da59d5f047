#pragma once
// The "JobPriorities" block of the test Game.xml files: every job equally
// important to every role, so that a test's hot spots alone decide the
// search; and the splice that gives a Game.xml a suite's own block instead.

#include <string>

namespace TestSupport
{

// Ends with a line break, indented to sit directly under <Game>.
inline std::string everyJobAlike()
{
    std::string xml = "  <JobPriorities>\n";
    for (const std::string role : {"Barista", "Waiter", "Courier", "Musician", "Player"})
    {
        xml += "    <" + role + ">\n";
        for (const std::string job : {"MakeOrder", "WaitOrder", "WaitBill", "ReplenishShowcase",
                                      "DirtyTable", "ReadyProduct", "DrinkDevice"})
            xml += "      <Job Job=\"" + job + "\" Importance=\"1\"/>\n";
        xml += "    </" + role + ">\n";
    }
    return xml + "  </JobPriorities>\n";
}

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
