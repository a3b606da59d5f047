#include "files/save_failure_notice.h"

#include "base/engine_string.h"
#include "files/file_manager.h"
#include "platform/system/message_box.h"

namespace Engine
{

namespace
{

Bool s_shown = false;
fWindowNotice s_window_notice = nullptr;

}  // namespace

void noticeSaveFailure()
{
    if (s_shown)
        return;
    s_shown = true;
    try
    {
        String folder;
        if (cFileManager* files = getFileManager())
            folder = files->getCommonFolder();
        const String text = "The game cannot save in the folder \"" + folder +
                            "\". You can go on playing, but the players, their progress and the "
                            "settings will not be kept.";
        // Once the game has a window, the notice shows there: the system's
        // box would stop the game's frames while it waited, and whether it
        // opens at all depends on the desktop's helper programs and fonts.
        // Recorded boxes are recorded all the same.
        if (s_window_notice && !Platform::areMessageBoxesRecorded())
            s_window_notice(text);
        else if (!Platform::showMessageBox("Warning", text.c_str(), Platform::MBI_WARNING) &&
                 s_window_notice)
            s_window_notice(text);
    }
    catch (...)
    {
    }
}

void setSaveFailureWindowNotice(fWindowNotice _show)
{
    s_window_notice = _show;
}

}  // namespace Engine
