#include "level/day_files.h"

#include "base/error.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

void checkFilesTheDayReadsLater()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    // A client's mood change, and a payment, fly their icon from these.
    for (const char* layout : {"Units/Moods/Moods.xml", "Effects/FlyingIconText.xml"})
        cHeldResource<iXML> document(resources->getXML(layout));
    GUARD_END("void checkFilesTheDayReadsLater()")
}
