#pragma once
// The hints a loading screen shows ("UI/Suggestions.xml"): a text, a picture
// and sometimes a second text, each for its own seconds, in file order and
// round again. The position is kept in the player's profile under
// "suggestion", so every loading screen, in this run or a later one, goes on
// after the hint shown last. The countdown runs on the timer's real time, so
// pause and game speed do not stretch a hint; a stall skips none.
//
// One exists per run: the first loading screen makes it, the later ones
// reuse it. A layout without hints leaves the views hidden and the manager
// idle.

#include <vector>

#include "base/engine_string.h"
#include "base/singleton.h"
#include "ui/control_state.h"
#include "ui/view.h"

namespace Engine
{
class cControl;
class cMultilineText;
class iXML;
}  // namespace Engine

class cSuggestionManager : public Engine::cView, public Engine::cSingleton<cSuggestionManager>
{
public:
    struct sSuggestionData
    {
        Engine::WString Text;
        Engine::WString AdditionalText;
        Engine::cState State;
        Engine::Float Timer = 0.0f;

        void loadXML(Engine::iXML* _xml_doc);
    };

    cSuggestionManager();
    ~cSuggestionManager() noexcept override;
    cSuggestionManager(const cSuggestionManager&) = delete;
    cSuggestionManager& operator=(const cSuggestionManager&) = delete;

    // Chooses the hint after the stored one (with _continue only when a hint
    // was chosen before) and shows it.
    void init(Engine::Bool _continue);
    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;

    const std::vector<sSuggestionData>& getHints() const { return m_hints; }
    Engine::Int getCurrentIndex() const { return m_current_index; }
    Engine::Float getRemaining() const { return m_remaining; }
    Engine::cMultilineText* getTextView() const { return m_text; }
    Engine::cControl* getPictureView() const { return m_picture; }
    Engine::cMultilineText* getAdditionalTextView() const { return m_additional_text; }

private:
    void showHint(Engine::Int _index);
    // The index after _index in the list; one outside it (a list shorter than
    // when it was stored) starts again at 0.
    Engine::Int nextIndex(Engine::Int _index) const;
    static void storeIndex(Engine::Int _index);

    std::vector<sSuggestionData> m_hints;
    Engine::Int m_current_index = -1;
    Engine::cMultilineText* m_text = nullptr;
    Engine::cControl* m_picture = nullptr;
    Engine::cMultilineText* m_additional_text = nullptr;
    Engine::Float m_last_time = 0.0f;
    Engine::Float m_remaining = 0.0f;
};

inline cSuggestionManager* getSuggestionManager()
{
    return cSuggestionManager::instance();
}
