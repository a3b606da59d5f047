#include "hud/level_ui.h"

using namespace Engine;

cLevelUI::cLevelUI(cGame* _game) : cAlphaBack(nullptr), m_game(_game) {}

cLevelUI::~cLevelUI() noexcept(false) = default;
