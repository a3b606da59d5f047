#pragma once
// The plain drawable control: it plays its frame animation by itself while
// its state's PlayAnimation is set, and offers its owner three callbacks: one
// when it is hidden, one that runs every frame from the frame after it is
// shown until it returns true, and one at the start of every frame. None is
// owned. A copy carries the same callbacks.

#include "ui/control.h"

namespace Engine
{

class cPicture : public cControl
{
public:
    using fOnHid = void (*)(cPicture* _picture);
    using fOnShowed = Bool (*)(cPicture* _picture);
    using fOnProcess = void (*)(cPicture* _picture);

    explicit cPicture(cView* _parent);
    cPicture(const cPicture& _other);
    ~cPicture() noexcept(false) override;

    Int getViewType() const override { return 2; }
    // The callback, the animation (by the frame time), the process
    // functions, then the control's process.
    void process() override;
    void loadXML(iXML* _xml_doc) override;
    // Hands the on-showed callback to the process functions: it is never
    // called from here.
    void showed() override;
    // Calls the on-hid callback after the subtree has left the passes.
    void hid() override;

    void setOnHid(fOnHid _callback) { m_on_hid = _callback; }
    void setOnShowed(fOnShowed _callback) { m_on_showed = _callback; }
    void setOnProcess(fOnProcess _callback) { m_on_process = _callback; }
    fOnHid getOnHid() const { return m_on_hid; }
    fOnShowed getOnShowed() const { return m_on_showed; }
    fOnProcess getOnProcess() const { return m_on_process; }

protected:
    fOnHid m_on_hid = nullptr;
    fOnShowed m_on_showed = nullptr;
    fOnProcess m_on_process = nullptr;
};

}  // namespace Engine
