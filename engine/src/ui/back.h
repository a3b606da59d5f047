#pragma once
// A view that builds its own decoration from its layout element: pictures
// (section "Background"), text lines ("BackText"), wrapped texts
// ("BackMultitext") and particle effects ("BackPyro"). Each child element of
// a section becomes one child view of this view, made and loaded in the
// order the element lists them (children of one section share one tag), and
// takes its visibility and enabling from its own element. Effects are
// started at once; one with "UseOffset" set runs at (0, 0) and is drawn at
// its loaded position. The view draws nothing itself.
//
// Screens, panels and dialogs derive from it so that a layout file can give
// any of them a background without code.

#include "ui/view.h"

namespace Engine
{

class cBack : public cView
{
public:
    explicit cBack(cView* _parent);
    ~cBack() noexcept(false) override;

    // The view's own attributes, then loadBack with the same element.
    void loadXML(iXML* _xml_doc) override;
    // Makes the children of the four sections; a missing section is none.
    virtual void loadBack(iXML* _xml_doc);
    // Discards every view loadBack made: hidden at once, deleted at the end
    // of the step. Children added by other means stay.
    void clear();

    // The views loadBack made, in creation order; they belong to the tree.
    const UI::VIEW_SET& getBackViews() const { return m_back_views; }

protected:
    UI::VIEW_SET m_back_views;
};

}  // namespace Engine
