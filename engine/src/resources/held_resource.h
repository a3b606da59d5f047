#pragma once

namespace Engine
{

// One reference to a resource taken from the resource manager, given back
// when the scope ends, also when reading from it throws.
template <class T>
class cHeldResource
{
public:
    explicit cHeldResource(T* _resource) noexcept : m_resource(_resource) {}
    ~cHeldResource()
    {
        if (m_resource)
            m_resource->release();
    }
    cHeldResource(const cHeldResource&) = delete;
    cHeldResource& operator=(const cHeldResource&) = delete;

    T* get() const noexcept { return m_resource; }
    T* operator->() const noexcept { return m_resource; }

private:
    T* m_resource;
};

}  // namespace Engine
