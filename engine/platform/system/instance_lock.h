#pragma once
// One running copy per user and window class. The first copy holds an
// abstract Unix socket named after the class name and the user id; a later
// copy that finds it connects, which asks the first to come to the front, and
// then ends. Only peers of the same user are heard, in both directions: a
// socket of that name held by another user neither stops the program nor is
// asked anything. When the environment variable KORVANE_INSTANCE_LOCK is set
// and not empty, its value names the lock instead of the class name, so that
// tests starting the program meet only their own copies.

#include <string>

namespace Platform
{

class cInstanceLock
{
public:
    enum eClaim
    {
        // This process is the first copy and listens.
        CLAIMED,
        // Another copy of this user runs and was asked to come to the front.
        HANDED_OVER,
        // The name is held by somebody else: this copy runs without the lock.
        UNAVAILABLE,
    };

    cInstanceLock() = default;
    ~cInstanceLock();
    cInstanceLock(const cInstanceLock&) = delete;
    cInstanceLock& operator=(const cInstanceLock&) = delete;

    eClaim claim(const std::string& _class_name);

    // Takes the waiting requests of later copies without blocking; true when
    // at least one of this user asked for the window.
    bool takeFrontRequest();

    // The name a copy of the window class claims: KORVANE_INSTANCE_LOCK when
    // it is set and not empty, else the class name.
    static std::string lockName(const std::string& _class_name);

    // The socket name for a class name and a user id (without the leading
    // zero byte of the abstract namespace).
    static std::string socketName(const std::string& _class_name, unsigned _user_id);

private:
    int m_listener = -1;
};

}  // namespace Platform
