#pragma once
// A comics shown when a star level begins, as far as the level needs it so
// far: a view under the level object that knows its number; showing it plays
// nothing yet, and finishing it records in the profile that it was shown.
// At most one exists.

#include "base/singleton.h"
#include "ui/view.h"

class cComics : public Engine::cView, public Engine::cSingleton<cComics>
{
public:
    cComics(Engine::cView* _parent, Engine::Int _number);
    ~cComics() noexcept override;

    Engine::Int getNumber() const { return m_number; }
    // Starts the comics.
    void showComics();
    // Stores "ComicsShowed<number>" true and saves the profile.
    void finish();

private:
    Engine::Int m_number;
};

// The comics, or none.
inline cComics* getComics()
{
    return cComics::instance();
}
