// Documents read and written by file name, through the file manager.

#include <memory>

#include "base/error.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "files/xml_parse_state.h"

namespace Engine
{

namespace
{

cFileManager& fileManager()
{
    cFileManager* manager = getFileManager();
    if (!manager)
        throw "File manager is not created.";
    return *manager;
}

}  // namespace

cXML::cXML(const String& _filename) : iResource(_filename)
{
    GUARD_BEGIN
    cFileManager& files = fileManager();
    // A copy in the writable folder that does not load (a settings file or a
    // profile left damaged) is deleted once, and the copy it hid read instead.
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
        if (!in_common)
            throw String(error + " filename: " + _filename);
        in_common = false;
        files.deleteFile(_filename);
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
