#pragma once
// The player's notice that profile data could not be read: both copies of the
// list of players, or of one player's values, failed to load and were
// renamed aside as ".damaged" (profile_copies.h), so the game goes on without
// them: the list as empty, the player from the start. The game installs the
// shower that tells the player, in its window, whose progress it was and
// where the copies are kept; without one nothing is shown (the log "error"
// has the reasons already).

#include <vector>

#include "base/engine_string.h"

namespace Engine
{

// _player: the player whose values could not be read; empty for the list of
// players. _kept_as: the full paths of the copies set aside. It must not
// throw.
using fUnreadProfileNotice = void (*)(const WString& _player, const std::vector<String>& _kept_as);

// Passes the notice to the installed shower, if any. Throws nothing.
void noticeUnreadProfile(const WString& _player, const std::vector<String>& _kept_as);

// Installs the shower; none (null) once the game's views are gone.
void setUnreadProfileNotice(fUnreadProfileNotice _show);

}  // namespace Engine
