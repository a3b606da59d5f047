// Documents read and written by file name, through the file manager.

#include <memory>

#include "base/error.h"
#include "base/log.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "files/xml_parse_state.h"

namespace Engine
{

namespace
{

// After the name of a file of the writable folder that does not load; an
// older copy set aside under the same name is replaced by the newer one.
const char* const kDamagedSuffix = ".damaged";

cFileManager& fileManager()
{
    cFileManager* manager = getFileManager();
    if (!manager)
        throw "File manager is not created.";
    return *manager;
}

// The log is only a record: failing to write it must not add an error.
void logSetAside(const String& _name, const String& _aside, const String& _error)
{
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"error", false, true)
                ->printf("The file \"%s\" does not load and is kept as \"%s\": %s", _name.c_str(),
                         _aside.c_str(), _error.c_str());
    }
    catch (...)
    {
    }
}

}  // namespace

cXML::cXML(const String& _filename) : iResource(_filename)
{
    GUARD_BEGIN
    cFileManager& files = fileManager();
    // A copy in the writable folder that does not load (a settings file or a
    // profile left damaged) is the player's data: it is never deleted but
    // renamed aside, the load error logged, and the copy it hid read instead.
    Bool in_common = files.isCommonExist(_filename);
    for (;;)
    {
        String error;
        Bool loaded;
        {
            std::unique_ptr<iFile> file(files.open(_filename));
            loaded = readFromFile(file.get(), error);
        }
        if (loaded)
            return;
        // Nothing of the damaged copy may stay in the document.
        clear();
        const String failure = error + " filename: " + _filename;
        if (!in_common)
            throw failure;
        in_common = false;
        const String aside = _filename + kDamagedSuffix;
        if (!files.renameCommon(_filename, aside))
            throw failure;
        logSetAside(_filename, aside, error);
        // Nothing under it: the load error is the answer, not a missing file.
        if (!files.isExist(_filename))
            throw failure;
    }
    GUARD_END("cXML::cXML(const String &_filename)")
}

Bool cXML::writeBinary(const String& _filename) const
{
    GUARD_BEGIN
    std::unique_ptr<iFile> file(fileManager().create(_filename, true));
    if (!file)
        return false;
    return writeBinary(file.get(), true);
    GUARD_END("Bool cXML::writeBinary( const String &_filename ) const")
}

}  // namespace Engine
