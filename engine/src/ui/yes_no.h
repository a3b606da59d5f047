#pragma once
// A question with two answers: a picture (the question's panel) with a Yes
// and a No text button and the question as wrapped text, laid out by
// "UI/YesNo.xml" unless its creator names another file. Enter and Space
// answer yes, Escape answers no, and so do clicks on the buttons.
//
// An answer runs the creator's on-yes or on-no callback with the widget; the
// widget never disposes of itself, that is the callback's job, and the
// default callback (also what setOnYes(nullptr) and setOnNo(nullptr) bring
// back) discards it. Once the widget is no longer shown and enabled, for
// instance discarded by the first answer of a step, a further answer in the
// same step runs nothing.
//
// While it is shown and enabled the widget keeps one other view, its
// "locked" view, disabled, and enables it when it hides or is disabled.
// "PauseYes" holds the Yes button disabled for that many seconds of shown
// frames after each showing (keys still answer).
//
// The widget is a top-level view: its constructor's argument is the view to
// lock, not its parent. The creator sets the callbacks and the text, then
// enables and shows it. Each showing tells the game's log where its buttons
// stand, under its layout's file name as "YesNo".

#include <span>

#include "ui/picture.h"

namespace Engine
{

class cMultilineText;
class cTextButton;
template <class tScreen>
struct sButtonRow;

class cYesNo : public cPicture
{
public:
    using onSelect = void (*)(cView* _widget);

    // _layout none means "UI/YesNo.xml".
    explicit cYesNo(cView* _locked, const char* _layout = nullptr);
    ~cYesNo() noexcept(false) override;

    void process() override;
    // The child "Background" for the widget itself, the root's "PauseYes",
    // and "YesButton", "NoButton" and "Text" for its children.
    void loadXML(iXML* _xml_doc) override;
    void showed() override;
    void enabled() override;
    void disabled() override;

    // None restores the default callback.
    void setOnYes(onSelect _fun);
    void setOnNo(onSelect _fun);
    // Replaces the question and lays it out at once.
    void setText(const WString& _text);

    // The answers, with a button of the widget as the sender.
    static void onYes(cView* _self);
    static void onNo(cView* _self);

    // YesButton and NoButton (ui/button_table.h).
    static std::span<const sButtonRow<cYesNo>> buttonRows();

    cTextButton* getYesButton() const { return m_yes; }
    cTextButton* getNoButton() const { return m_no; }
    cMultilineText* getTextView() const { return m_text; }
    cView* getLockedView() const { return m_locked; }
    Float getPauseYes() const { return m_pause_yes; }

private:
    static void discardWidget(cView* _widget);
    // Whether an answer may still run a callback.
    Bool isOpen() const { return isAbsoluteVisible() && isAbsoluteEnabled(); }

    cTextButton* m_yes = nullptr;
    cTextButton* m_no = nullptr;
    cMultilineText* m_text = nullptr;
    String m_screen;
    onSelect m_on_yes = nullptr;
    onSelect m_on_no = nullptr;
    cView* m_locked = nullptr;
    Float m_pause_yes = 0.0f;
    Float m_pause_left = 0.0f;
};

}  // namespace Engine
