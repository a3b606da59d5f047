/*
 * Maps names whose letter case may differ onto a case-sensitive disk, lists folders in an order
 * that does not depend on the file system, and works out the user's data folder and the
 * executable's folder. resolveCase walks a path part by part and has findNoCase search a folder
 * only when the exact spelling is absent. listFiles prepares the start folder and the set of open
 * folders that listInto carries through its recursion. Nothing is remembered between calls.
 */
#include "files/disk_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"

namespace Engine
{

namespace fs = std::filesystem;

namespace
{

// Folds only A to Z, byte by byte; the bytes of other UTF-8 characters must match exactly, so an
// accented capital does not equal its small letter.
Bool equalNoCase(const String& _a, const String& _b)
{
    if (_a.size() != _b.size())
        return false;
    for (std::size_t i = 0; i < _a.size(); ++i)
    {
        char a = _a[i], b = _b[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

Bool existsExactly(const String& _path)
{
    // lstat does not follow links, so a link whose target is gone still counts as a name in use.
    struct stat info;
    return ::lstat(_path.c_str(), &info) == 0;
}

// The name in the folder that equals _name without regard to case; the first
// in byte order when several do. Empty when there is none.
String findNoCase(const String& _folder, const String& _name)
{
    std::error_code error;
    fs::directory_iterator it(_folder.empty() ? fs::path(".") : fs::path(std::string_view(_folder)),
                              error);
    // Directory order is unspecified, so the smallest match is kept to make the choice repeatable:
    // of "save" and "Save" the result is "Save", as "S" sorts before "s".
    String best;
    for (; !error && it != fs::directory_iterator(); it.increment(error))
    {
        String name = it->path().filename().string();
        if (equalNoCase(name, _name) && (best.empty() || name < best))
            best = std::move(name);
    }
    return best;
}

using tFolderId = std::pair<dev_t, ino_t>;

// _open_folders holds the folders from the start folder down to this one, not every folder
// visited. A folder reached by two separate links is therefore listed under both, while a link to
// one of its own parents is not followed.
void listInto(const String& _folder, const String& _prefix, Bool _recursive,
              std::set<tFolderId>& _open_folders,
              const std::function<void(const String&)>& _on_file)
{
    std::error_code error;
    fs::directory_iterator it(fs::path(std::string_view(_folder)), error);
    std::vector<std::pair<String, bool>> entries;
    for (; !error && it != fs::directory_iterator(); it.increment(error))
    {
        // The name is looked at in place and copied only when it is kept.
        const std::string_view full = it->path().native();
        const std::size_t slash = full.rfind('/');
        const std::string_view base = full.substr(slash == std::string_view::npos ? 0 : slash + 1);
        if (base.empty() || base.front() == '.')
            continue;
        String name(base);
        std::error_code type_error;
        // Both tests follow links, so a link counts as what it points to and a dangling one is
        // dropped.
        if (it->is_directory(type_error))
            entries.emplace_back(std::move(name), true);
        else if (it->is_regular_file(type_error))
            entries.emplace_back(std::move(name), false);
    }
    // Folders sort by their bare name, without the "/": the contents of "a" come before "a.txt",
    // although "a.txt" sorts before "a/x" as a full path.
    std::sort(entries.begin(), entries.end());

    for (const auto& [name, is_folder] : entries)
    {
        if (!is_folder)
        {
            _on_file(_prefix + name);
            continue;
        }
        if (!_recursive)
            continue;
        const String path = _folder + "/" + name;
        struct stat info;
        if (::stat(path.c_str(), &info) != 0)
            continue;
        // A link back to a folder being listed would never end.
        const tFolderId id(info.st_dev, info.st_ino);
        if (!_open_folders.insert(id).second)
            continue;
        listInto(path, _prefix + name + "/", true, _open_folders, _on_file);
        // Taken out again once its listing is done, so that a later sibling link to the same
        // folder is still entered.
        _open_folders.erase(id);
    }
}

}  // namespace

// For "/a/b/c.txt" this makes "/a", then "/a/b". The result of mkdir is not looked at, because a
// folder that already exists fails too.
void createFolders(const String& _path)
{
    for (std::size_t slash = _path.find('/'); slash != String::npos;
         slash = _path.find('/', slash + 1))
    {
        if (slash == 0)
            continue;
        const String folder = _path.substr(0, slash);
        ::mkdir(folder.c_str(), S_IRWXU);
    }
}

// With "save" on the disk, "Save/Slot1.sav" becomes "save/Slot1.sav": the first part takes the
// disk's spelling, and the second, not found inside "save", keeps its own.
String resolveCase(const String& _base, const String& _relative)
{
    String base = _base;
    if (!base.empty() && base.back() == '/')
        base.pop_back();
    String resolved;
    Bool on_disk = true;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t slash = _relative.find('/', start);
        String part = _relative.substr(start, slash == String::npos ? String::npos : slash - start);
        if (on_disk && !part.empty() && part != "." && part != "..")
        {
            const String folder = resolved.empty() ? base : base + "/" + resolved;
            const String candidate = folder + "/" + part;
            if (!existsExactly(candidate))
            {
                String found = findNoCase(folder, part);
                // Nothing can lie beneath a missing folder, so the remaining parts are copied
                // without asking the disk.
                if (found.empty())
                    on_disk = false;
                else
                    part = std::move(found);
            }
        }
        resolved += part;
        if (slash == String::npos)
            break;
        resolved += '/';
        start = slash + 1;
    }
    return resolved;
}

void listFiles(const String& _folder, Bool _recursive,
               const std::function<void(const String& _relative)>& _on_file)
{
    String folder = _folder;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // The start folder counts as open from the beginning, so a link inside it that leads back to
    // it is not entered.
    std::set<tFolderId> open_folders;
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0)
        open_folders.insert(tFolderId(info.st_dev, info.st_ino));
    listInto(folder, String(), _recursive, open_folders, _on_file);
}

String getUserDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return String(xdg);
    const char* home = std::getenv("HOME");
    String base;
    if (home && home[0] == '/')
    {
        base = home;
    }
    else
    {
        struct passwd record;
        struct passwd* found = nullptr;
        std::vector<char> buffer(16384);
        // getpwuid_r also returns 0 when the user has no record, which only a null found reveals.
        // pw_dir points into buffer, so it is copied into base before buffer goes away.
        if (::getpwuid_r(::getuid(), &record, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && found->pw_dir[0] == '/')
            base = found->pw_dir;
    }
    if (base.empty())
        throw String("The user's home folder is not known.");
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/.local/share";
}

WString getExecutableFolder()
{
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fromUTF8(String("./"));
    // parent_path leaves no "/" at the end except for the root itself, hence the test before one
    // is added.
    String folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return fromUTF8(folder);
}

}  // namespace Engine
