// The system stand-ins under the engine object: the single-instance lock, the
// termination signals, the web link file and the lines of the system's
// message box.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/system/game_speed.h"
#include "platform/system/instance_lock.h"
#include "platform/system/message_box.h"
#include "platform/system/termination.h"
#include "platform/system/web_link.h"
#include "support/test_paths.h"

using namespace Platform;

namespace
{

// A class name of this test process alone, so parallel tests never meet.
std::string uniqueClass(const char* _what)
{
    // The process id keeps test processes apart, but tests within one process share it, so each
    // must pass its own _what: "front" in process 1234 gives korvane_test_front_1234.
    return std::string("korvane_test_") + _what + "_" + std::to_string(::getpid());
}

// ---- single instance

TEST(InstanceLock, FirstClaimsLaterOnesHandOverAndAskForTheFront)
{
    const std::string name = uniqueClass("front");
    cInstanceLock first;
    ASSERT_EQ(first.claim(name), cInstanceLock::CLAIMED);
    // Claiming the name is no request in itself, so the true seen further down can only come from
    // the second claim.
    EXPECT_FALSE(first.takeFrontRequest());

    // Both locks live in this one process, so the name belongs to the object and not to the
    // process. The request is looked for without waiting, so it must be there once the second
    // claim returns, and the first look uses it up.
    cInstanceLock second;
    EXPECT_EQ(second.claim(name), cInstanceLock::HANDED_OVER);
    EXPECT_TRUE(first.takeFrontRequest());
    EXPECT_FALSE(first.takeFrontRequest());

    // Another class is another program.
    cInstanceLock other;
    EXPECT_EQ(other.claim(name + "_other"), cInstanceLock::CLAIMED);
}

TEST(InstanceLock, NameIsFreedWhenTheFirstCopyEnds)
{
    const std::string name = uniqueClass("freed");
    {
        // The braces end this lock before the next one claims. Were it still alive, the next claim
        // would be answered HANDED_OVER.
        cInstanceLock first;
        ASSERT_EQ(first.claim(name), cInstanceLock::CLAIMED);
    }
    cInstanceLock next;
    EXPECT_EQ(next.claim(name), cInstanceLock::CLAIMED);
}

TEST(InstanceLock, SocketNameCarriesTheUserAndCutsOnlyTheClass)
{
    EXPECT_EQ(cInstanceLock::socketName("korvane_cafe", 1000), "korvane_cafe.1000");
    // The class and ".4242" make 305 characters, more than sun_path holds. With Linux's 108 bytes
    // the name comes to 107: 102 of the class and the 5 of the user. The byte left over is the
    // leading zero that the tests below put before the name.
    const std::string longName = cInstanceLock::socketName(std::string(300, 'k'), 4242);
    EXPECT_EQ(longName.size(), sizeof(sockaddr_un::sun_path) - 1);
    // The user's part must survive the cut, or two users with the same long class would get one
    // name.
    EXPECT_EQ(longName.substr(longName.size() - 5), ".4242");
}

TEST(InstanceLock, LockNameIsTheEnvironmentsOwnOnlyWhenOneIsGiven)
{
    struct sCase
    {
        const char* value;  // none: the variable is not set
        const char* expected;
    };
    // A variable set to nothing counts as not set, so the first two rows expect the same default.
    const sCase cases[] = {
        {nullptr, "korvane_cafe"},
        {"", "korvane_cafe"},
        {"korvane_tests_4711", "korvane_tests_4711"},
    };
    for (const sCase& c : cases)
    {
        // The environment belongs to the whole process: each row replaces what the row before
        // left, and the variable is removed after the loop so that later tests don't inherit it.
        if (c.value)
            ::setenv("KORVANE_INSTANCE_LOCK", c.value, 1);
        else
            ::unsetenv("KORVANE_INSTANCE_LOCK");
        EXPECT_EQ(cInstanceLock::lockName("korvane_cafe"), c.expected)
            << (c.value ? c.value : "(not set)");
    }
    ::unsetenv("KORVANE_INSTANCE_LOCK");
}

// Runs _body in a child process as the user "nobody"; answers its exit code.
template <class F>
int runAsNobody(F _body)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        // The group goes first, because after setuid the process is no longer root and may not
        // change its group. The child leaves by _exit, so it neither runs on into the remaining
        // tests nor flushes output buffers copied from the parent.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(90);
        ::_exit(_body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 91 means the child did not exit by itself, 90 that it could not change user. A body should
    // return other codes to be told apart.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 91;
}

TEST(InstanceLock, NameHeldByAnotherUserNeitherStopsNorIsAsked)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const std::string name = uniqueClass("squat");
    // The child writes to ready once it holds the name, and the parent writes to done once its
    // claim is over. Without the first the claim could come before the bind, without the second
    // the child could exit and free the name too early.
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    if (child == 0)
    {
        // Another user takes the name this user's copies would use.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(90);
        // The 0 is the parent's user, root as checked above, so this is the very name the parent's
        // claim will try.
        const std::string taken = cInstanceLock::socketName(name, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying from the second byte leaves the first one zero, which on Linux makes an abstract
        // name: no file appears on disk, and the name goes away with its socket.
        std::memcpy(address.sun_path + 1, taken.data(), taken.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // An abstract name is as long as the length says, trailing zeros included, so the exact
        // length is passed; sizeof(address) would bind a different name.
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + taken.size());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0)
            ::_exit(92);
        char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(done[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    cInstanceLock lock;
    // The name is taken, so it can't be CLAIMED, and its holder is another user's process, so it
    // must not count as HANDED_OVER either.
    EXPECT_EQ(lock.claim(name), cInstanceLock::UNAVAILABLE);
    (void)!::write(done[1], &byte, 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(InstanceLock, PeerOfAnotherUserIsNotHeard)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const std::string name = uniqueClass("stranger");
    cInstanceLock first;
    ASSERT_EQ(first.claim(name), cInstanceLock::CLAIMED);
    const int code = runAsNobody(
        [&]
        {
            const std::string ours = cInstanceLock::socketName(name, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, ours.data(), ours.size());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + ours.size());
            return ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 ? 0 : 93;
        });
    // The connection must have been made, or the next check would pass merely because nobody
    // called. The child has ended by now, as runAsNobody waits for it.
    ASSERT_EQ(code, 0);
    EXPECT_FALSE(first.takeFrontRequest());
}

// ---- termination signals

TEST(GameSpeed, AWholeNumberUpToTheLargestIsTakenAnythingElseIsTheRealTime)
{
    // Digits alone count, read as decimal: "064" is 64, where octal would give 52. Numbers above
    // 64 are held at 64, even one too large for any integer type, while zero, signs, spaces,
    // fractions and trailing letters give 1.
    const struct
    {
        const char* text;
        unsigned speed;
    } cases[] = {
        {nullptr, 1},   {"", 1},   {"1", 1},     {"16", 16},       {"064", 64},
        {"65", 64},     {"99999999999999999999", 64}, {"0", 1},      {"-4", 1},
        {"+4", 1},      {" 4", 1}, {"4 ", 1},    {"2.5", 1},       {"fast", 1},
        {"8x", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseGameSpeed(c.text), c.speed) << (c.text ? c.text : "(none)");
}

TEST(TerminationSignals, EachSignalIsTakenOnce)
{
    // The handlers must be in place before the first raise, since the default action of both
    // signals would end the test process.
    installTerminationHandlers();
    EXPECT_FALSE(takeTerminationRequest());
    for (int signal_number : {SIGTERM, SIGINT})
    {
        // In a single thread raise returns only after the handler has run, so the request can be
        // looked for at once.
        ASSERT_EQ(::raise(signal_number), 0);
        EXPECT_TRUE(takeTerminationRequest()) << signal_number;
        EXPECT_FALSE(takeTerminationRequest()) << signal_number;
    }
}

// ---- the web link file
// The .url fixtures are made by tests/fixtures/app/make_fixtures.sh with
// printf, as a desktop writes internet shortcuts.

std::string fixture(const char* _name)
{
    return TestSupport::fixtures() + "/app/" + _name;
}

TEST(WebLink, AddressIsReadFromTheUrlKey)
{
    struct sCase
    {
        const char* file;
        const char* address;
    };
    // Reading does not judge the address: the file: one comes back as it stands, and refusing it
    // is left to isWebAddress. A missing file and one without an address both give an empty
    // string.
    const sCase cases[] = {
        {"shortcut_https.url", "https://example.org/cafe?from=game"},
        {"shortcut_bom_lower.url", "http://example.org/news"},
        {"shortcut_file.url", "file:///etc/passwd"},
        {"shortcut_no_url.url", ""},
        {"missing.url", ""},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(readLinkAddress(fixture(c.file)), c.address) << c.file;
    // A folder is no link file.
    EXPECT_EQ(readLinkAddress(fixture("")), "");
}

TEST(WebLink, OnlyWebAddressesAreOpened)
{
    struct sCase
    {
        const char* address;
        bool web;
    };
    // The scheme may be in either case and must be http or https, a host has to follow it, and a
    // space, line break or quote anywhere rules the address out.
    const sCase cases[] = {
        {"https://example.org/cafe?from=game", true},
        {"HTTP://example.org", true},
        {"http://example.org:8080/a%20b#top", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"ftp://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\"x\"", false},
        {"", false},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(isWebAddress(c.address), c.web) << c.address;
    // Every character here is allowed, so it is the length of 3020 alone that has the address
    // refused.
    EXPECT_FALSE(isWebAddress("https://example.org/" + std::string(3000, 'a')));
    // Nothing that is no web address reaches the system.
    EXPECT_FALSE(openWebAddress(readLinkAddress(fixture("shortcut_file.url"))));
    EXPECT_FALSE(openWebAddress(readLinkAddress(fixture("shortcut_blank.url"))));
}

// ---- the system's message box

// The box sizes itself to its longest line: its text is broken at spaces,
// a word longer than a line is cut, the text's own breaks stay, and
// characters are counted, not UTF-8 bytes.
TEST(MessageBoxText, LinesBreakAtSpacesAndLongWordsAreCut)
{
    struct sCase
    {
        const char* how;
        const char* text;
        std::size_t columns;
        const char* wrapped;
    };
    // A space at a break is dropped. In "long word cut" the word starts a line of its own, is cut
    // every 4 characters, and its last piece "h" still shares a line with "b". "crème" is 5
    // characters but 6 bytes, so counting bytes would cut it. Zero columns leave the text
    // unwrapped.
    const sCase cases[] = {
        {"short", "Short text.", 20, "Short text."},
        {"at spaces", "one two three four", 9, "one two\nthree\nfour"},
        {"exactly full", "abc def", 7, "abc def"},
        {"own breaks kept", "ab\n\ncd ef", 2, "ab\n\ncd\nef"},
        {"long word cut", "a /tmp/abcdefgh b", 4, "a\n/tmp\n/abc\ndefg\nh b"},
        {"characters, not bytes", "caf\xC3\xA9 cr\xC3\xA8me", 5, "caf\xC3\xA9\ncr\xC3\xA8me"},
        {"no columns", "a b", 0, "a b"},
        {"empty", "", 5, ""},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(wrapMessageText(c.text, c.columns), c.wrapped) << c.how;
}

// The notice that the game cannot save, with a long folder: no line of the
// box is longer than its columns, and only spaces and breaks differ.
TEST(MessageBoxText, TheSaveNoticeWithALongFolderFitsItsColumns)
{
    const std::string text = "The game cannot save in the folder \"/tmp/" + std::string(150, 'x') +
                             "/share/KorvaneCafe\". You can go on playing, but the players, "
                             "their progress and the settings will not be kept.";
    const std::string wrapped = wrapMessageText(text, kMessageBoxColumns);
    std::size_t lines = 0;
    std::size_t from = 0;
    // The last line has no break after it: find gives npos, substr then takes the rest, and the
    // loop ends once that line is counted.
    for (std::size_t end = 0; end != std::string::npos; from = end + 1, ++lines)
    {
        end = wrapped.find('\n', from);
        const std::string line = wrapped.substr(from, end == std::string::npos ? end : end - from);
        // The text is plain ASCII, so its size in bytes is also its number of characters.
        EXPECT_LE(line.size(), kMessageBoxColumns) << line;
    }
    // Guards against a column count so large that the text would pass without being wrapped.
    EXPECT_GE(lines, 5u);
    const auto letters = [](std::string _text)
    {
        // A break may replace a space or fall inside the long folder name, so both kinds are
        // removed from either text; what is left must match in full and in order.
        std::erase_if(_text, [](char _c) { return _c == ' ' || _c == '\n'; });
        return _text;
    };
    EXPECT_EQ(letters(wrapped), letters(text));
}

}  // namespace
