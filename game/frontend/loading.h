#pragma once
// A plain full-screen loading view: a picture and a line of text laid out by
// "ui/Loading.xml", and one stored function run once, on the frame after the
// view has first stood fully shown. Its creator shows and enables it and
// stores the function; after the call another may be stored. At most one
// exists.

#include "base/singleton.h"
#include "ui/view.h"

namespace Engine
{
class cPicture;
class cTextLine;
}  // namespace Engine

class cLoading : public Engine::cView, public Engine::cSingleton<cLoading>
{
public:
    using fSimpleCallback = void (*)();

    explicit cLoading(Engine::cView* _parent);
    ~cLoading() noexcept override;

    // Steps on its own: the view's own step is not run.
    void process() override;
    // "Back" for the picture, "Text" for the line; either may be absent.
    void loadXML(Engine::iXML* _xml_doc) override;
    void hid() override;

    Engine::cPicture* getPicture() const { return m_picture; }
    Engine::cTextLine* getTextLine() const { return m_text_line; }
    Engine::Bool isReady() const { return m_ready; }

    Engine::cPicture* m_picture = nullptr;
    Engine::cTextLine* m_text_line = nullptr;
    // Run once when ready; the creator stores it.
    fSimpleCallback m_callback = nullptr;

private:
    Engine::Bool m_ready = false;
};

// The plain loading view, or none.
inline cLoading* getLoading()
{
    return cLoading::instance();
}
