#pragma once
// A notice to the player among the game's own views, for what went wrong
// with the player's files while the game goes on: the message of
// "UI/NoticeMessage.xml" with its OK, drawn above every screen, panel and
// question of the game, holding the pointer until OK. The text is the text
// table's translation of the key with "%param0%", "%param1%", … replaced by
// the values in order; the log "game" gets "Notice shown: ", the key, ": "
// and the text.
// Showing a notice never throws: one that cannot be shown goes to the log
// "error" with its text.

#include <vector>

#include "base/engine_string.h"

using NOTICE_PARAMS = std::vector<Engine::WString>;

// The translation of _key with its marks replaced.
Engine::WString noticeText(const Engine::WString& _key, const NOTICE_PARAMS& _params = {});

void showWindowNotice(const Engine::WString& _key, const NOTICE_PARAMS& _params = {});
// The same notice with a text already made, shown as it stands.
void showWindowNoticeText(const Engine::WString& _text);

// The notice that a player's values, or the list of players (no player),
// could not be read: the player's name, the folder and the names the copies
// are kept under. Installed as the profiles' notice (unread_profile_notice.h).
void showUnreadProfileNotice(const Engine::WString& _player,
                             const std::vector<Engine::String>& _kept_as);

// The cause of an error text that the guards collected: its own lines, each
// ended with a full stop, without the methods it passed through.
Engine::String errorCause(const Engine::String& _trail);
