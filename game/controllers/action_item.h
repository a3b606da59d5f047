#pragma once
// An action that drives a unit for a while: a move along a path and the like.
// The characters hold the one that drives them and cancel it when they stop
// what they do (before a save, at the end of a level). A cancelled action is
// inactive for good.

#include <boost/shared_ptr.hpp>

#include "base/types.h"

class cActionItem
{
public:
    virtual ~cActionItem() = default;

    // Stops the action: no longer active, and marked cancelled.
    virtual void cancel();

    Engine::Bool isActive() const { return m_active; }
    Engine::Bool isCancelled() const { return m_cancelled; }

protected:
    Engine::Bool m_active = true;
    Engine::Bool m_cancelled = false;
};

using cActionItemPtr = boost::shared_ptr<cActionItem>;
