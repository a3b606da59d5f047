#pragma once
// The drawable view. A control is drawn by the frame's draw walk while it is
// in the registry's draw set, in the order of its depth: greater depth is
// drawn later, nearer the viewer.

#include "ui/view.h"

namespace Engine
{

class cControl : public cView
{
public:
    explicit cControl(cView* _parent) : cView(_parent) {}
    // Leaves the draw set.
    ~cControl() noexcept(false) override;

    Int getViewType() const override { return 1; }

    // The draw-order key.
    Float getDeep() const { return m_deep; }

protected:
    Float m_deep = 0.0f;
};

}  // namespace Engine
