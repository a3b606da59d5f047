#pragma once
// The engine's file system. Every file the engine and the game read is named
// by a relative path ("sys/constants.xml") and found through one index built
// at start-up from, strongest first: the writable folder's loose files, its
// archives, the extra folders, the data folder's archives and the data
// folder's loose files. Archives are the zip files with the archive extension
// ("pack"). Names are matched without regard to the case of ASCII letters and
// need "/" separators; the index keeps each file's real spelling on the disk,
// which is what is opened.
//
// Everything the program writes goes into the writable folder, per user:
// $XDG_DATA_HOME (default ~/.local/share) + "/" + the app_directory of
// "sys/constants.xml"; its folders are the owner's only (0700), its files
// too (0600). A written file hides the data file of the same name until it
// is deleted.

#include <list>
#include <map>
#include <set>
#include <vector>

#include "base/engine_string.h"
#include "base/singleton.h"
#include "files/i_file.h"
#include "files/zip_file.h"
#include "platform/system/context.h"

namespace Engine
{

class cAtomicFile;

// Where an indexed file lies.
struct sFileLocation
{
    // "" the data folder; "#common#" the writable folder; "a" to "p" extra
    // folder 0 to 15; otherwise the archive's name within its folder.
    String location;
    // 0 the writable folder (files and archives), 1 the data folder, 2 + n
    // extra folder n.
    Int origin = 0;
    // The real relative path on the disk, or the member's name in its archive.
    String path;
    // An archive member's place in its archive's directory.
    cZipWrapper::ZIP_DIR zip_dir;
};

// Keys are relative paths with A to Z in lower case; a lookup lowers the name
// it is given, so every spelling finds its entry.
using tFileIndex = std::map<String, sFileLocation>;

class iFileManager
{
public:
    virtual ~iFileManager() {}
    virtual const WString& getDataDir() const = 0;
    virtual const WString& getCommonDir() const = 0;
    virtual iFile* createUnindexed(const String&, Bool) { return nullptr; }
    virtual iFile* createUnindexedW(const WString&, Bool) { return nullptr; }
    virtual Bool isExistUnindexedW(const WString& _path) = 0;
    virtual void getFileList(const WString& _folder, std::list<WString>& _files,
                             Bool _recursive) = 0;
    virtual void moveFileW(const WString& _from, const WString& _to) = 0;
    virtual iFile* open(const String& _name) = 0;
    virtual iFile* create(const String& _name, Bool _overwrite) = 0;
    virtual Bool deleteFile(const String& _name) = 0;
    virtual Bool isExist(const String& _name) = 0;
    virtual Bool isExistUnindexed(const String& _path) = 0;
    virtual Bool isCommonExist(const String& _name) = 0;
    virtual void getIndexedFilenames(const String& _prefix, std::list<String>& _names,
                                     Bool _recursive) = 0;
    virtual void getFilesNames(const String& _folder, std::list<String>& _names) = 0;
    virtual void moveFile(const String& _from, const String& _to) = 0;
    virtual ULong readFile(const String& _name, std::vector<Byte>& _data) = 0;
    // A file of the writable folder written whole: nothing replaces the old
    // file until cAtomicFile::commit(), which also indexes it. The caller
    // deletes the file; deleting it without commit() keeps the old file.
    virtual cAtomicFile* createAtomic(const String& _name) = 0;
};

class cFileManager : public iFileManager, public cSingleton<cFileManager>
{
public:
    // _exe_folder: the executable's folder, ending in "/". The data folder and
    // the extra folders of the start record are relative to it; an absolute
    // one (starting with "/") is used as it stands. Reads "sys/constants.xml"
    // for the writable folder's name: element "game", attribute
    // "app_directory", else "window_title".
    cFileManager(const sContext& _context, const WString& _exe_folder,
                 const String& _archive_extension, fArchiveFilter _filter);
    ~cFileManager() override;

    // The data folder, ending in "/".
    const WString& getDataDir() const override { return m_data_folder; }
    // The writable folder, ending in "/".
    const WString& getCommonDir() const override { return m_common_folder; }
    // The writable folder without the "/" at its end ("/" itself stays), as
    // the log folder is given and as the player is shown it.
    String getCommonFolder() const;

    // Full paths, not indexed: opened as given ("\" becomes "/"); the folders
    // of the path are created first. _overwrite creates or empties the file,
    // otherwise it must exist.
    iFile* createUnindexed(const String& _path, Bool _overwrite) override;
    iFile* createUnindexedW(const WString& _path, Bool _overwrite) override;
    Bool isExistUnindexed(const String& _path) override;
    Bool isExistUnindexedW(const WString& _path) override;

    // Full paths of the files in the folder (names beginning with "." left
    // out), in byte order, subfolders entered where they are met.
    void getFileList(const WString& _folder, std::list<WString>& _files, Bool _recursive) override;

    // Moves a file; a target inside the writable folder is indexed there.
    // An existing target is replaced, and kept should the move fail.
    void moveFile(const String& _from, const String& _to) override;
    void moveFileW(const WString& _from, const WString& _to) override;

    // A new file open for reading; the caller deletes it. Raises
    // "File \"<name>\" not found." for a name the index does not hold.
    iFile* open(const String& _name) override;
    // A file of the writable folder open for reading and writing and indexed
    // there at once. _overwrite creates or empties it; false opens an
    // existing one. New parts of the path are spelled in lower case.
    iFile* create(const String& _name, Bool _overwrite) override;
    cAtomicFile* createAtomic(const String& _name) override;
    // Deletes the writable folder's file; the file it hid is found again.
    Bool deleteFile(const String& _name) override;
    // Renames a file of the writable folder to another name there, replacing
    // a file of that name; the file the old name hid is found again, the new
    // name is indexed. False, and nothing changed, when the disk refuses.
    Bool renameCommon(const String& _name, const String& _new_name);

    Bool isExist(const String& _name) override;
    // True only for a loose file of the writable folder.
    Bool isCommonExist(const String& _name) override;
    // The index keys (lower case) beginning with the prefix, ascending;
    // without _recursive only those with no "/" after the prefix.
    void getIndexedFilenames(const String& _prefix, std::list<String>& _names,
                             Bool _recursive) override;
    // The names of the files in a folder of the writable folder, archives left
    // out (also from what _names held before).
    void getFilesNames(const String& _folder, std::list<String>& _names) override;
    // The whole file; the number of bytes read.
    ULong readFile(const String& _name, std::vector<Byte>& _data) override;

    // Relative paths of the files under the folder, as spelled on the disk.
    void getRelativeFileList(const WString& _folder, std::list<String>& _names, Bool _recursive);
    // Indexes relative names of the disk under the location; archives are
    // kept aside for indexing of their members.
    void toIndexFiles(const std::list<String>& _files, const String& _location);
    // Creates the folders of the path (the part after the last "/" is not).
    void createDirectories(const String& _path);
    void createDirectoriesW(const WString& _path);

    // The extension after the last ".", or the name after the last "/", in
    // lower case. Each returns one string of its own that its next call
    // overwrites.
    static const String& getFileExt(const String& _name);
    static const String& getFileName(const String& _name);
    static const WString& getFileExtW(const WString& _name);
    static const WString& getFileNameW(const WString& _name);

private:
    void indexFolder(const String& _folder, const String& _location);
    void indexFile(const String& _name, const String& _location, Int _origin);
    void indexArchives(const String& _folder, Int _origin, tFileIndex& _target);
    String readAppDirectory();
    // The disk path of an indexed file, or of its archive.
    String diskPathOf(const sFileLocation& _where) const;
    iFile* openLocation(const String& _name, const sFileLocation& _where);
    const sFileLocation& find(const String& _name) const;
    static tFileIndex::iterator lookup(tFileIndex& _index, const String& _name);
    static tFileIndex::const_iterator lookup(const tFileIndex& _index, const String& _name);
    // A name of the writable folder as it lies on the disk (or will).
    String commonDiskName(const String& _name) const;
    void indexCommon(const String& _name, const String& _disk_name);
    // The index after a file of the writable folder left the name: the entry
    // it hid, or none.
    void uncoverCommon(const String& _name);
    // A target path inside the writable folder as a name relative to it.
    Bool relativeToCommon(const String& _path, String& _relative) const;
    void moveNative(const String& _from, const String& _to, const String& _shown_from,
                    const String& _shown_to);

    WString m_exe_folder;
    WString m_data_folder;
    WString m_common_folder;
    tFileIndex m_file_index;
    tFileIndex m_shadow_index;
    std::set<String> m_found_archives;
    String m_archive_extension;
    const sContext* m_context = nullptr;
    fArchiveFilter m_filter;
    // Disk forms ("/" at the end) of the folders above and of the extra folders.
    String m_data_path;
    String m_common_path;
    std::vector<String> m_extra_paths;
};

// The file manager, or none while none exists.
cFileManager* getFileManager();

}  // namespace Engine
