#include "files/save_failure_notice.h"

#include "base/engine_string.h"
#include "files/file_manager.h"
#include "platform/system/message_box.h"

namespace Engine
{

namespace
{

Bool s_shown = false;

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
        Platform::showMessageBox("Warning", text.c_str(), Platform::MBI_WARNING);
    }
    catch (...)
    {
    }
}

}  // namespace Engine
