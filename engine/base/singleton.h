#pragma once
// Base of every class that exists at most once. The slot is filled before the
// derived class is built, so code called from its constructor already finds
// the instance, and a second instance is refused before it allocates anything.

namespace Engine
{

template <class T>
class cSingleton
{
public:
    cSingleton(const cSingleton&) = delete;
    cSingleton& operator=(const cSingleton&) = delete;

    // The one instance, or none.
    static T* instance() { return s_slot ? static_cast<T*>(s_slot) : nullptr; }

protected:
    cSingleton()
    {
        if (s_slot)
            throw "Object already exist.";
        s_slot = this;
    }
    virtual ~cSingleton()
    {
        if (s_slot == this)
            s_slot = nullptr;
    }

private:
    // The base part is stored and cast at the accessor: the cast to T is only
    // valid once T's construction has reached its body.
    static inline cSingleton* s_slot = nullptr;
};

}  // namespace Engine
