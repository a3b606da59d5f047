#pragma once
// A file on disk behind the engine's file interface. There is no buffer of
// our own: every read and write goes straight to the descriptor, so the small
// fixed-size values of the saved games each cost a system call.

#include "base/engine_string.h"
#include "files/i_file.h"

namespace Engine
{

class cRealFile : public iFile
{
public:
    // _access: GENERIC_READ and/or GENERIC_WRITE (neither reads). _creating:
    // CREATE_ALWAYS creates or empties the file (readable and writable by its
    // owner only); any other value opens an existing file only.
    cRealFile(const String& _file_name, const ULong _access, const ULong _creating);
    // The UTF-16 name is opened by its UTF-8 form.
    cRealFile(const WString& _file_name, const ULong _access, const ULong _creating);
    ~cRealFile() override;

    // The length in bytes; the position is kept. 0 when closed.
    ULong getSize() const override;
    // The new position from the start; 0 when closed, 0xFFFFFFFF on failure.
    // A _from beyond SF_END seeks from the start.
    ULong seek(Long _distance, eSeekFrom _from) override;
    ULong read(void* _buffer, const ULong _length) override;
    ULong write(const void* _data, const ULong _length) override;
    void close() override;

protected:
    // A closed file that a derived class gives a descriptor to.
    cRealFile() = default;
    void adoptDescriptor(int _descriptor) { m_file = _descriptor; }

    int descriptor() const { return m_file; }

private:
    void openNative(const String& _native_name, const String& _shown_name, ULong _access,
                    ULong _creating);

    int m_file = -1;
};

}  // namespace Engine
