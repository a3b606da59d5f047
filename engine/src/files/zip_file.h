#pragma once
// Members of pack archives (zip archives) read through the engine's file
// interface, and the member search the file manager walks once at start-up.
// A member is opened later straight at its recorded place in the archive's
// central directory, never looked up by name; each open member owns its own
// archive handle.

#include <cstdint>

#include "base/engine_string.h"
#include "files/i_file.h"

namespace Engine
{

struct cZipWrapper
{
    // Where a member's entry lies in the central directory: the entry's
    // offset there and its number (minizip's file position).
    struct ZIP_DIR
    {
        std::uint64_t pos_in_zip_directory = 0;
        std::uint64_t num_of_file = 0;
    };
};

class cZipFile : public iFile
{
public:
    // An archive open for a member search (minizip's archive handle).
    using ZIP_FILE = void*;

    // _file_name is used only in error texts. A member whose stated size is
    // more than its compressed data could inflate to (or more than 256 MiB)
    // is refused here, before anything is read or allocated for it.
    cZipFile(const WString& _pack_name, const String& _file_name,
             const cZipWrapper::ZIP_DIR& _zip_dir);
    cZipFile(const String& _pack_name, const String& _file_name,
             const cZipWrapper::ZIP_DIR& _zip_dir);
    ~cZipFile() override;

    // The member's uncompressed size, also after close().
    ULong getSize() const override { return m_size; }
    // Moves within the uncompressed bytes, kept between 0 and the size. From
    // SF_END the distance counts back from the end; any other _from stays.
    ULong seek(Long _distance, eSeekFrom _from) override;
    // 0 at the end and when closed. Damaged data, and data that ends before
    // the stated size, raise an error naming the member and the pack.
    ULong read(void* _buffer, const ULong _length) override;
    // Archives are never written: always 0.
    ULong write(const void* _data, const ULong _length) override;
    void close() override;

    // Member search: findOpenW, findFirstFile, findNextFile until false, findClose.
    // An archive that does not open shows two message boxes (the path, then
    // the system's error number) before its error.
    static ZIP_FILE findOpenW(const WString& _pack_name);
    static ZIP_FILE findOpen(const String& _pack_name);
    // False at the end of the directory. Directory entries ("dir/") are
    // returned like members.
    static Bool findFirstFile(ZIP_FILE _zip_find, String& _file_name);
    static Bool findNextFile(ZIP_FILE _zip_find, String& _file_name);
    static void findClose(ZIP_FILE _zip_find);
    // The directory position of the member the search stands on.
    static Bool getFilePos(ZIP_FILE _zip_find, cZipWrapper::ZIP_DIR& _zip_dir);

private:
    void openMember(void* _archive, const String& _shown_path, const String& _file_name,
                    const cZipWrapper::ZIP_DIR& _zip_dir);
    // Back to the member's first byte.
    Bool rewind();

    void* m_file = nullptr;
    // For error texts.
    String m_pack_name;
    String m_file_name;
    ULong m_size = 0;
    ULong m_position = 0;
};

}  // namespace Engine
