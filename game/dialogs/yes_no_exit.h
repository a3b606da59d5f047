#pragma once
// The question whether to leave the game, laid out by "UI/YesNoExit.xml": a
// default picture ("default_pic") that gives way to "yes_pic" or "no_pic"
// while the cursor is over Yes or No, the buttons "YesButton" and
// "NoButton", and the question in "Text". It has no fly-in: its owner shows
// and removes it with the view's own transparency fade.
//
// The Yes button dodges the cursor (layout "dodge_yes_button", on unless
// "0"): within 80 units it slides away, up to 30 units from its home, at
// most 120 units a second, and back home when the cursor withdraws; it holds
// still while the cursor is over it, so it can still be clicked.
//
// An answer runs the owner's function with the dialog; both start as
// defaultOnSelect, which hides the dialog at once. Escape answers no only
// once the owner asks for it (bindEsc) and while the dialog is enabled.
//
// It comes over whatever the screen shows, a panel that holds the pointer
// among them (ui/modal.h): while it is shown and enabled it holds the
// pointer and the keys itself, so that its buttons and Escape answer it and
// nothing under it.

#include <span>

#include "base/math_types.h"
#include "input/i_input.h"
#include "ui/back.h"

namespace Engine
{
class cMultilineText;
class cPicture;
class cTextButton;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cYesNoExit : public Engine::cBack
{
public:
    using fHandler = void (*)(Engine::cView* _dialog);
    static constexpr Engine::eControl kEscapeKey = 1;
    static constexpr Engine::Float kDodgeDistance = 80.0f;
    static constexpr Engine::Float kDodgeLength = 30.0f;
    static constexpr Engine::Float kDodgeSpeed = 120.0f;

    explicit cYesNoExit(Engine::cView* _parent);
    ~cYesNoExit() noexcept(false) override;

    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void showed() override;
    void hid() override;

    cYesNoExit* setOnYes(fHandler _handler);
    cYesNoExit* setOnNo(fHandler _handler);
    // Asks for (true) or withdraws (false) the Escape answer; bound at once
    // when the dialog is enabled along its ancestors, else from enabled on.
    void bindEsc(Engine::Bool _bind);

    // Yes and No (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cYesNoExit>> buttonRows();

    static void defaultOnSelect(Engine::cView* _self);
    static void onYesButton(Engine::cView* _sender);
    static void onNoButton(Engine::cView* _sender);
    static void onYesButtonHower(Engine::cView* _sender);
    static void onNoButtonHower(Engine::cView* _sender);
    static void onUnButtonHower(Engine::cView* _sender);

    Engine::cTextButton* getYesButton() const { return m_yes; }
    Engine::cTextButton* getNoButton() const { return m_no; }
    Engine::cMultilineText* getTextView() const { return m_text; }
    Engine::cPicture* getDefaultPicture() const { return m_default_pic; }
    Engine::cPicture* getYesPicture() const { return m_yes_pic; }
    Engine::cPicture* getNoPicture() const { return m_no_pic; }
    const Engine::Vector2& getHomePosition() const { return m_home; }
    Engine::Bool isDodging() const { return m_dodge; }
    Engine::Bool isEscBound() const { return m_esc_bound; }

private:
    void setEscBinding(Engine::Bool _bind);
    void showPicture(Engine::cPicture* _picture);

    fHandler m_on_yes;
    fHandler m_on_no;
    Engine::Vector2 m_home;
    Engine::cPicture* m_default_pic = nullptr;
    Engine::cPicture* m_yes_pic = nullptr;
    Engine::cPicture* m_no_pic = nullptr;
    Engine::cTextButton* m_yes = nullptr;
    Engine::cTextButton* m_no = nullptr;
    Engine::cMultilineText* m_text = nullptr;
    Engine::Bool m_esc_requested = false;
    Engine::Bool m_dodge = true;
    Engine::Bool m_esc_bound = false;
};
