/*
 * Checks the guards that turn a thrown value into a text trail, and reportError, which sends such
 * a trail to the error log and a message box and then posts quit. Nested guards append their names
 * from the innermost outwards, and the trail is kept in callStack() as well as in the String
 * thrown on. It outlives the catch, so tests that depend on its old content set or clear it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/error.h"
#include "base/log.h"
#include "core/error_report.h"
#include "platform/system/quit.h"
#include "test_folder.h"

using namespace Engine;

namespace
{

void innerA(int _kind)
{
    GUARD_BEGIN
    switch (_kind)
    {
        case 0:
            throw "X";
        case 1:
            throw std::string("standard text");
        case 2:
            throw String("engine text");
        case 3:
            throw 42;
        default:
            throw WString(u"wide text");
    }
    GUARD_END("A")
}

void outerB(int _kind)
{
    GUARD_BEGIN
    innerA(_kind);
    GUARD_END("B")
}

// Returns the trail left by both guards. Whatever type was thrown inside, a String equal to
// callStack() must come out; anything else counts as a test failure.
String trailOf(int _kind)
{
    try
    {
        outerB(_kind);
    }
    catch (const String& _text)
    {
        EXPECT_EQ(_text, callStack());
        return _text;
    }
    catch (...)
    {
        ADD_FAILURE() << "the error left the guard as something else than a String";
    }
    return String();
}

}  // namespace

TEST(ErrorTrail, EachKindOfErrorLeavesItsTrail)
{
    callStack().clear();
    EXPECT_EQ(trailOf(0), "X\nA\nB");
    // The trail is not cleared between these calls: a fault of a known text kind replaces the old
    // trail, so nothing of "X" remains.
    EXPECT_EQ(trailOf(1), "standard text\nA\nB");
    EXPECT_EQ(trailOf(2), "engine text\nA\nB");
    // An error of no known text kind only appends to what the trail held.
    callStack() = "earlier";
    EXPECT_EQ(trailOf(3), "earlier\nA\nB");
    callStack().clear();
    // A WString is not a known text kind either: its words are lost, and the empty trail just
    // gains the two guard names.
    EXPECT_EQ(trailOf(4), "\nA\nB");
}

TEST(ErrorTrail, GuardTextsKeepTheirQuotesAndMultiLineFaults)
{
    callStack().clear();
    try
    {
        GUARD_BEGIN
        throw "line one\nline two";
        GUARD_END("\"Int quoted(Int x)\"")
    }
    catch (const String& _text)
    {
        EXPECT_EQ(_text, "line one\nline two\n\"Int quoted(Int x)\"");
    }
}

TEST(ErrorTrail, LongCStringFaultIsKeptWhole)
{
    // Declared outside the try block, so the thrown pointer still refers to live characters when
    // the guard reads them.
    std::string long_text(10000, 'e');
    try
    {
        GUARD_BEGIN
        throw long_text.c_str();
        GUARD_END("G")
    }
    catch (const String& _text)
    {
        EXPECT_EQ(_text, long_text + "\nG");
    }
}

TEST(ErrorTrail, StatementGuardNamesTheStatementFileAndLine)
{
    try
    {
        GUARD_STATEMENT(throw "bad");
    }
    catch (const String& _text)
    {
        // Finding the text at position 0 makes this a prefix check. The line number is left out,
        // so moving the test does not break it; the next check only wants a digit at the end.
        EXPECT_EQ(_text.rfind("bad\nthrow \"bad\" \"tests/core/error_test.cpp\" ", 0), 0u) << _text;
        EXPECT_EQ(_text.back() >= '0' && _text.back() <= '9', true);
    }
}

class ErrorReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv("KORVANE_MESSAGE_BOX_LOG", m_folder.file("boxes.txt").c_str(), 1);
        cLog::setFolder(m_folder.path().string());
        // Removes a quit message left by an earlier test, which would otherwise satisfy the quit
        // checks.
        Platform::takeQuitMessage(nullptr);
    }
    void TearDown() override
    {
        ::unsetenv("KORVANE_MESSAGE_BOX_LOG");
        cLog::setFolder(".");
    }
    cTestFolder m_folder;
};

TEST_F(ErrorReport, LogsShowsAndPostsQuit)
{
    String trail(std::string(10 * 1024, 'z') + "\nA\nB");
    reportError(trail);

    std::string log = cTestFolder::readAll(m_folder.file("error.log"));
    // A 10 kB trail is written whole, after the time-and-number prefix.
    EXPECT_NE(log.find(std::string(10 * 1024, 'z') + "\nA\nB\n"), std::string::npos);
    EXPECT_NE(log.find("]\tzzz"), std::string::npos);

    EXPECT_EQ(cTestFolder::readAll(m_folder.file("boxes.txt")), "[Error]\n" + trail + "\n");
    // Starts at -1 so that the expected 0 must have been written by the call.
    int code = -1;
    EXPECT_TRUE(Platform::takeQuitMessage(&code));
    EXPECT_EQ(code, 0);
}

TEST_F(ErrorReport, StillShowsAndQuitsWhenTheLogCannotBeOpened)
{
    // This folder does not exist, so opening the log fails, and that failure must not escape from
    // reportError.
    cLog::setFolder(m_folder.file("missing/folder"));
    EXPECT_NO_THROW(reportError("the fault"));
    EXPECT_EQ(cTestFolder::readAll(m_folder.file("boxes.txt")), "[Error]\nthe fault\n");
    EXPECT_TRUE(Platform::isQuitPosted());
}

TEST(LastErrorString, DescribesErrno)
{
    errno = ENOENT;
    EXPECT_EQ(getLastErrorString(), "No such file or directory");
    errno = 0;
    EXPECT_EQ(getLastErrorString(), "");
}
