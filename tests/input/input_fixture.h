#pragma once
// An input object over the scripted backend, and handlers that write what
// they receive into one log, so that tests can check which handler got which
// call in which order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/input.h"
#include "platform/input/scan_codes.h"
#include "support/scripted_input.h"
#include "platform/system/context.h"

namespace input_test
{

using Engine::cView;
using Engine::eControl;
using Engine::Long;
using Engine::UInt;

// Views are only carried by the input, never looked at: any distinct
// addresses serve, in a known order.
inline cView* view(int _index)
{
    static char s_views[8];
    return reinterpret_cast<cView*>(&s_views[_index]);
}

inline int viewIndex(cView* _view)
{
    return _view ? int(reinterpret_cast<char*>(_view) - reinterpret_cast<char*>(view(0))) : -1;
}

struct sCall
{
    std::string kind;  // "control A", "char", "key", "mouse", "joystick"
    Long code = 0;
    Long value = 0;
    int instance = -1;

    bool operator==(const sCall& _other) const
    {
        return kind == _other.kind && code == _other.code && value == _other.value &&
               instance == _other.instance;
    }
};

inline std::ostream& operator<<(std::ostream& _out, const sCall& _call)
{
    return _out << "{" << _call.kind << " " << _call.code << " " << _call.value << " v"
                << _call.instance << "}";
}

inline std::vector<sCall>& calls()
{
    static std::vector<sCall> s_calls;
    return s_calls;
}

// Two control handlers that tell themselves apart; the code is unknown to
// them (a control handler learns nothing but its instance).
inline void controlA(cView* _view)
{
    calls().push_back({"control A", 0, 0, viewIndex(_view)});
}
inline void controlB(cView* _view)
{
    calls().push_back({"control B", 0, 0, viewIndex(_view)});
}
inline void onChar(char16_t _chr, cView* _view)
{
    calls().push_back({"char", Long(_chr), 0, viewIndex(_view)});
}
inline void onKey(UInt _key, cView* _view)
{
    calls().push_back({"key", Long(_key), 0, viewIndex(_view)});
}
inline void onMouse(eControl _control, Long _value, cView* _view)
{
    calls().push_back({"mouse", Long(_control), _value, viewIndex(_view)});
}
inline void onJoystick(eControl _control, Long _value, cView* _view)
{
    calls().push_back({"joystick", Long(_control), _value, viewIndex(_view)});
}

// A control handler that tells the code it was bound to.
template <eControl tCode>
void recordCode(cView* _view)
{
    calls().push_back({"control", Long(tCode), 0, viewIndex(_view)});
}

inline sCall control(Long _code, int _instance = 0)
{
    return {"control", _code, 0, _instance};
}

class InputFixture : public ::testing::Test
{
protected:
    std::unique_ptr<Platform::cScriptedInput> m_script;
    std::unique_ptr<Engine::cInput> m_input;

    // Override to set the system up before the input object is made.
    virtual void beforeInput() {}

    void SetUp() override
    {
        calls().clear();
        m_script = std::make_unique<Platform::cScriptedInput>();
        beforeInput();
        Engine::sContext context;
        m_input = std::make_unique<Engine::cInput>(context);
        ASSERT_TRUE(m_input->acquireDevices());
    }

    void TearDown() override
    {
        m_input.reset();
        m_script.reset();
    }

    // Runs one step and answers what it called.
    std::vector<sCall> step()
    {
        calls().clear();
        m_input->process();
        std::vector<sCall> made = calls();
        calls().clear();
        return made;
    }
};

}  // namespace input_test
