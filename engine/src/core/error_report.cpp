#include "core/error_report.h"

#include "base/log.h"
#include "platform/system/message_box.h"
#include "platform/system/quit.h"

namespace Engine
{

namespace
{
fErrorReportDrain& errorReportDrain()
{
    static fErrorReportDrain s_drain = nullptr;
    return s_drain;
}

Bool s_reported = false;
}  // namespace

Bool isErrorReported()
{
    return s_reported;
}

void setErrorReportDrain(fErrorReportDrain _drain)
{
    errorReportDrain() = _drain;
}

void reportError(const String& _text)
{
    s_reported = true;
    // The report is the last resort: a log that cannot be opened (a read-only
    // working folder) must not keep the message from being shown.
    try
    {
        if (cLogManager* logs = getLogManager())
        {
            cLog* log = logs->getLog(wideFromAscii("error"), false, true);
            log->printf("%s", _text.c_str());
        }
    }
    catch (...)
    {
    }
    Platform::showMessageBox("Error", _text.c_str(), Platform::MBI_WARNING);
    Platform::postQuitMessage(0);
    // The window's waiting events go before the program ends; one of them
    // failing in turn must not keep the report from ending.
    try
    {
        if (fErrorReportDrain drain = errorReportDrain())
            drain();
    }
    catch (...)
    {
    }
}

}  // namespace Engine
