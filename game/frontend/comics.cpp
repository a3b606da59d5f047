#include "frontend/comics.h"

#include <string>

#include "base/error.h"
#include "level/mode_profile.h"

using namespace Engine;

cComics::cComics(cView* _parent, Int _number) : cView(_parent), m_number(_number) {}

cComics::~cComics() noexcept = default;

void cComics::showComics()
{
    GUARD_BEGIN
    show();
    enable();
    GUARD_END("void cComics::showComics()")
}

void cComics::finish()
{
    GUARD_BEGIN
    const std::string number = std::to_string(m_number);
    setModeProfileBool(WString(u"ComicsShowed") + WString(number.begin(), number.end()), true);
    saveModeProfile();
    GUARD_END("void cComics::finish()")
}
