#pragma once
// Deferred deletion of views. Code that is done with a view hands it to
// discard, which hides it at once and records it with the place of the call;
// the logic step deletes every recorded view with cScavenger::freeAll at its
// end. A view may thus discard itself or another view from inside a hook, a
// callback or a fade without pulling the ground from under the walk that
// called it.
//
// freeAll first detaches every recorded view from its parent and only then
// deletes them, so no discarded view is deleted as another one's descendant;
// a recorded view destroyed by other means (with its parent, or by another
// view's destructor) leaves the record and is not deleted again. An error from
// a view's destructor names the place where that view was discarded.
//
//   discard(panel, KORVANE_WHERE);

#include "base/engine_string.h"
#include "base/error.h"
#include "base/source_path.h"
#include "ui/view_set.h"

// The place of the call as a where text: the source path relative to the
// project root followed at once by the line number ("engine/src/ui/view.cpp93"),
// however the build named the file (base/source_path.h).
#define KORVANE_WHERE (::Engine::compiledSourcePath(__FILE__ KORVANE_STR(__LINE__)))

namespace Engine
{

class cScavenger
{
public:
    // Records the view, replacing the where text of an earlier discard of it.
    static void record(cView* _view, const String& _where);
    // Takes the view out of the record; every view's destructor calls it.
    static void forget(cView* _view);
    // Detaches every recorded view, then deletes them in the record's order.
    // Views that a destructor discards wait for the next call.
    static void freeAll();
};

// Records the view for deletion at the end of the step and hides it through
// its own class. It stays enabled, in the tree and in the absolute process
// list until it is deleted.
template <class _Inherited>
void discard(_Inherited* instance, const String& _where)
{
    GUARD_BEGIN
    if (!instance)
        throw "discard";
    cScavenger::record(instance, _where);
    instance->hide();
    GUARD_END("void discard(_Inherited *instance)")
}

}  // namespace Engine
