#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "level/game_config.h"
#include "staff/staff_unit.h"
#include "units/hot_spot_names.h"

using namespace Engine;

// The staff's job priorities: how much each role cares for each kind of
// job, the numerator's base in the job search's score.

void cGameConfig::loadJobPriorities(const iXML* _item_xml)
{
    GUARD_BEGIN
    job_priorities.clear();
    if (!_item_xml)
        return;
    const UInt roles = _item_xml->getNodeCount();
    for (UInt i = 0; i < roles; ++i)
    {
        iXML* role_xml = nullptr;
        String role_name;
        if (!_item_xml->get(i, role_xml, &role_name) || !role_xml)
            continue;
        std::vector<sJobPriority>& jobs =
            job_priorities[cStaffUnit::convertStaffRoleToEnum(role_name)];
        const UInt count = role_xml->getNodeCount();
        // Children of one name keep the file's order, and a role lists its
        // jobs under one name.
        for (UInt j = 0; j < count; ++j)
        {
            iXML* job_xml = nullptr;
            if (!role_xml->get(j, job_xml) || !job_xml)
                continue;
            sJobPriority entry;
            entry.job = convertJobNameToHotSpotId((*job_xml)[u"Job"]);
            fromString(entry.importance, (*job_xml)[u"Importance"]);
            jobs.push_back(entry);
        }
    }
    GUARD_END("void cGameConfig::loadJobPriorities( iXMLCPtr item_xml )")
}

Float cGameConfig::getJobTypeImportance(cStaffUnitPtr _staff, eHotSpotType _job_type) const
{
    GUARD_BEGIN
    if (_staff)
    {
        const auto found = job_priorities.find(Int(_staff->getRole()));
        if (found != job_priorities.end())
            for (const sJobPriority& entry : found->second)
                if (entry.job == _job_type)
                    return entry.importance;
    }
    throw "cGameConfig::getJobTypeImportance()";
    GUARD_END(
        "Float cGameConfig::getJobTypeImportance( cStaffUnitPtr staff, eHotSpotType job_type ) "
        "const")
}
