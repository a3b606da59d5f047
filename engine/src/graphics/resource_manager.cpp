/*
 * Loads XML documents once per path and keeps them in two mirrored tables, path to resource and
 * resource to path, which must change together. Forgetting a path moves its object to a third set,
 * so it is still deleted with the manager. A set of keys under construction catches include cycles
 * while documents load one another.
 */
#include "graphics/resource_manager.h"

#include <memory>

#include "core/error.h"
#include "files/xml.h"

namespace Engine
{

cResourceManager* getResourceManager()
{
    return cResourceManager::instance();
}

cResourceManager::cResourceManager() {}

cResourceManager::~cResourceManager()
{
    // Each entry leaves the tables before its object goes, so the destructor's
    // call back into releaseResource finds nothing left to do.
    while (!m_resources.empty())
    {
        iResourcePtr resource = m_resources.begin()->second;
        m_resources.erase(m_resources.begin());
        m_resource_names.erase(resource);
        delete resource;
    }
    // Swapped into a local set first, because a destructor calling releaseResource erases from
    // m_forgotten, which would upset a loop running over it.
    std::unordered_set<iResourcePtr> forgotten;
    forgotten.swap(m_forgotten);
    for (iResourcePtr resource : forgotten)
        delete resource;
}

iXML* cResourceManager::getXML(const String& path)
{
    GUARD_BEGIN
    String key = path;
    // Paths differing only in case share one entry: "Menu.XML" and "menu.xml" both become
    // "menu.xml".
    key.toLower();
    auto found = m_resources.find(key);
    if (found != m_resources.end())
    {
        // The table holds base pointers, so the type is checked before the cast below.
        if (found->second->getType() != RT_XML)
            throw "Wrong resource type.";
        found->second->addRef();
        return static_cast<cXML*>(found->second);
    }

    // A document that includes itself, directly or through other files, would
    // otherwise be loaded again and again until the stack runs out.
    if (!m_loading.insert(key).second)
        throw String("Circular include of \"") + path + "\".";
    std::unique_ptr<cXML> document;
    try
    {
        document = std::make_unique<cXML>(path);
    }
    catch (...)
    {
        // Without this, a later request after a failed load would be reported as a circular
        // include.
        m_loading.erase(key);
        throw;
    }
    m_loading.erase(key);

    cXML* result = document.get();
    m_resources.emplace(key, result);
    m_resource_names.emplace(result, key);
    document.release();
    return result;
    GUARD_END("iXML * cResourceManager::getXML(const String &path)")
}

void cResourceManager::releaseResource(const String& _path)
{
    GUARD_BEGIN
    auto found = m_resources.find(_path);
    if (found == m_resources.end())
        return;
    iResourcePtr resource = found->second;
    m_resources.erase(found);
    m_resource_names.erase(resource);
    m_forgotten.insert(resource);
    GUARD_END("void cResourceManager::releaseResource(const String &_path)")
}

// Deletes nothing; it drops the pointer from the tables so that the manager will not delete the
// object a second time.
void cResourceManager::releaseResource(iResourcePtr resource)
{
    GUARD_BEGIN
    auto named = m_resource_names.find(resource);
    if (named != m_resource_names.end())
    {
        // The name is read from the second table's entry, so that entry must be erased last.
        m_resources.erase(named->second);
        m_resource_names.erase(named);
    }
    m_forgotten.erase(resource);
    GUARD_END("void cResourceManager::releaseResource(iResourcePtr resource)")
}

const String& cResourceManager::getResourceName(iResourceCPtr const _resource) const
{
    GUARD_BEGIN
    auto named = m_resource_names.find(_resource);
    if (named == m_resource_names.end())
        throw "Unknown resource.";
    // The reference points into the table and dies once the resource is released or its path
    // forgotten.
    return named->second;
    GUARD_END(
        "const String & cResourceManager::getResourceName(iResourceCPtr const _resource) const")
}

}  // namespace Engine
