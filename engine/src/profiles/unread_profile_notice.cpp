/*
 * Keeps one installed callback and passes it each report that names at least one kept copy,
 * stopping any exception it throws.
 */
#include "profiles/unread_profile_notice.h"

namespace Engine
{

namespace
{

fUnreadProfileNotice s_show = nullptr;

}  // namespace

void noticeUnreadProfile(const WString& _player, const std::vector<String>& _kept_as)
{
    if (!s_show || _kept_as.empty())
        return;
    try
    {
        s_show(_player, _kept_as);
    }
    catch (...)
    {
    }
}

void setUnreadProfileNotice(fUnreadProfileNotice _show)
{
    s_show = _show;
}

}  // namespace Engine
