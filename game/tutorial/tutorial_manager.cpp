#include "tutorial/tutorial_manager.h"

cTutorialManager* getTutorialManager()
{
    static cTutorialManager s_manager;
    return &s_manager;
}
