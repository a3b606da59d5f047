#include "platform/system/instance_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace Platform
{

namespace
{

// The abstract namespace: a zero byte, then the name, no terminator.
constexpr std::size_t kMaxName = sizeof(sockaddr_un::sun_path) - 1;

socklen_t makeAddress(const std::string& _name, sockaddr_un& _address)
{
    std::memset(&_address, 0, sizeof(_address));
    _address.sun_family = AF_UNIX;
    const std::size_t length = _name.size() < kMaxName ? _name.size() : kMaxName;
    std::memcpy(_address.sun_path + 1, _name.data(), length);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
}

bool peerIsThisUser(int _socket)
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(_socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return size == sizeof(credentials) && credentials.uid == ::getuid();
}

void pause10ms()
{
    timespec wait{0, 10 * 1000 * 1000};
    ::nanosleep(&wait, nullptr);
}

}  // namespace

cInstanceLock::~cInstanceLock()
{
    if (m_listener >= 0)
        ::close(m_listener);
}

std::string cInstanceLock::lockName(const std::string& _class_name)
{
    const char* own = std::getenv("KORVANE_INSTANCE_LOCK");
    return own && *own ? std::string(own) : _class_name;
}

std::string cInstanceLock::socketName(const std::string& _class_name, unsigned _user_id)
{
    // Appended, not a literal + a temporary string, which makes GCC 12 warn
    // of a copy of unbounded size under optimisation.
    std::string suffix(1, '.');
    suffix += std::to_string(_user_id);
    // A long class name is cut, never the user id.
    return _class_name.substr(0, kMaxName - suffix.size()) + suffix;
}

cInstanceLock::eClaim cInstanceLock::claim(const std::string& _class_name)
{
    if (m_listener >= 0)
        return CLAIMED;
    sockaddr_un address;
    const socklen_t length = makeAddress(socketName(_class_name, ::getuid()), address);
    const sockaddr* where = reinterpret_cast<const sockaddr*>(&address);

    // The first copy may be between binding and listening, or just ending:
    // try again for about half a second before running without the lock.
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (listener < 0)
            return UNAVAILABLE;
        if (::bind(listener, where, length) == 0)
        {
            if (::listen(listener, 16) == 0)
            {
                m_listener = listener;
                return CLAIMED;
            }
            ::close(listener);
            return UNAVAILABLE;
        }
        const int bind_error = errno;
        ::close(listener);
        if (bind_error != EADDRINUSE)
            return UNAVAILABLE;

        const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (peer < 0)
            return UNAVAILABLE;
        if (::connect(peer, where, length) == 0)
        {
            // The connection itself is the request; the holder's user is
            // checked before anything is said or the program ends.
            const bool same_user = peerIsThisUser(peer);
            ::close(peer);
            return same_user ? HANDED_OVER : UNAVAILABLE;
        }
        const int connect_error = errno;
        ::close(peer);
        if (connect_error != ECONNREFUSED && connect_error != EAGAIN && connect_error != EINTR)
            return UNAVAILABLE;
        pause10ms();
    }
    return UNAVAILABLE;
}

bool cInstanceLock::takeFrontRequest()
{
    if (m_listener < 0)
        return false;
    bool asked = false;
    for (;;)
    {
        const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
        {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            break;
        }
        if (peerIsThisUser(peer))
            asked = true;
        ::close(peer);
    }
    return asked;
}

}  // namespace Platform
