#pragma once
// The modal lock of the pointer. A view that stands over whatever the screen
// shows, without knowing what that is (a notice that can come at any moment),
// takes the lock while it is shown; until it lets go, only the buttons in its
// own subtree follow the mouse, and only the keys bound with a view of that
// subtree reach their handlers (Escape under a notice closes nothing below). Overlapping buttons otherwise all take the
// same press, so without the lock a click on the view's own button would also
// press the button lying under it. Locks nest: the one taken last holds.

#include "base/types.h"

namespace Engine
{

class cView;

namespace UI
{

// Takes the lock for _view (again: it moves to the top). None is ignored.
void lockPointer(const cView* _view);
// Lets go of _view's lock wherever it stands; one it never took is ignored.
void unlockPointer(const cView* _view);
// Whether _view may follow the pointer: no lock is held, or _view is the
// holder of the last lock or lies under it.
Bool takesPointer(const cView* _view);
// The same for the keys bound with _instance, which is only compared with
// the holder and its descendants, never read: a binding may name a view
// that has gone. Taking a lock makes the input ask it of every key.
Bool takesKeys(const cView* _instance);

}  // namespace UI

}  // namespace Engine
